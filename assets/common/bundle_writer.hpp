// Writes an asset bundle: the one container format in which generated images and sounds are embedded.
//
// Layout, all integers unsigned 32-bit little-endian:
//   "QBN1", count, then count index rows (id, offset from the start of the file, size), then the data.
// Rows are sorted by id so that the reader can search them; the same entries give the same bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bundle {

struct Entry {
  std::uint32_t id;
  std::vector<std::uint8_t> bytes;
};

inline void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline std::vector<std::uint8_t> encode(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  std::vector<std::uint8_t> out{'Q', 'B', 'N', '1'};
  put_u32(out, static_cast<std::uint32_t>(entries.size()));
  std::uint32_t offset = 8 + 12 * static_cast<std::uint32_t>(entries.size());
  for (const Entry& e : entries) {
    put_u32(out, e.id);
    put_u32(out, offset);
    put_u32(out, static_cast<std::uint32_t>(e.bytes.size()));
    offset += static_cast<std::uint32_t>(e.bytes.size());
  }
  for (const Entry& e : entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  return out;
}

// Writes only when the content changed, so that an unchanged bundle does not relink the game.
inline bool write_if_changed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace bundle
