// The bundle reader: a binary search over the sorted index rows written by the bundle writer.
#include "shell/bundle.hpp"

namespace quendrabel {

namespace {

// Builds the value with the lowest byte first, whatever the host's byte order or alignment. The
// caller must already know that at + 3 lies inside b.
std::uint32_t u32_at(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

}  // namespace

Bytes find_in_bundle(Bytes bundle, std::uint32_t id) {
  constexpr std::size_t header = 8, row = 12;
  if (bundle.size() < header || bundle[0] != 'Q' || bundle[1] != 'B' || bundle[2] != 'N' ||
      bundle[3] != '1')
    return {};
  const std::uint64_t count = u32_at(bundle, 4);
  // Lets the search read rows without further checks: two entries need 8 + 2 * 12 = 32 bytes. The
  // 64-bit count keeps the product from wrapping.
  if (header + count * row > bundle.size()) return {};
  std::uint64_t lo = 0, hi = count;
  while (lo < hi) {
    const std::uint64_t mid = lo + (hi - lo) / 2;
    const std::size_t at = header + static_cast<std::size_t>(mid) * row;
    const std::uint32_t key = u32_at(bundle, at);
    if (key < id) {
      lo = mid + 1;
    } else if (key > id) {
      hi = mid;
    } else {
      const std::uint64_t offset = u32_at(bundle, at + 4), size = u32_at(bundle, at + 8);
      // Offsets count from the bundle's first byte, and the 64-bit sum of two 32-bit values cannot
      // wrap.
      if (offset + size > bundle.size()) return {};
      return bundle.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }
  }
  return {};
}

}  // namespace quendrabel
