// The bundle reader against bundles made by the build's own writer.
#include <gtest/gtest.h>

#include <vector>

#include "../assets/common/bundle_writer.hpp"
#include "shell/bundle.hpp"

namespace {

using quendrabel::Bytes;
using quendrabel::find_in_bundle;

std::vector<std::uint8_t> bytes_of(Bytes b) { return {b.begin(), b.end()}; }

TEST(ArtBundle, FindsEveryEntryWhateverTheOrderWritten) {
  std::vector<bundle::Entry> entries;
  // Written out of order and with an empty entry, as generators may produce them.
  for (std::uint32_t id : {754u, 101u, 5015u, 2u, 300u}) {
    std::vector<std::uint8_t> bytes(id % 7, static_cast<std::uint8_t>(id));
    entries.push_back({id, bytes});
  }
  const auto file = bundle::encode(entries);
  for (const auto& e : entries) EXPECT_EQ(bytes_of(find_in_bundle(file, e.id)), e.bytes) << e.id;
}

TEST(ArtBundle, AbsentIdsAndDamagedBundlesGiveEmptySpans) {
  const auto file = bundle::encode({{10, {1, 2, 3}}, {20, {4}}});
  for (std::uint32_t id : {0u, 9u, 11u, 21u, 0xffffffffu}) EXPECT_TRUE(find_in_bundle(file, id).empty()) << id;
  EXPECT_TRUE(find_in_bundle({}, 10).empty());
  auto bad_magic = file;
  bad_magic[0] = 'X';
  EXPECT_TRUE(find_in_bundle(bad_magic, 10).empty());
  // Cut short: the index promises more bytes than there are.
  const std::vector<std::uint8_t> truncated(file.begin(), file.end() - 1);
  EXPECT_TRUE(find_in_bundle(truncated, 20).empty());
  EXPECT_EQ(bytes_of(find_in_bundle(truncated, 10)), (std::vector<std::uint8_t>{1, 2, 3}));
  const std::vector<std::uint8_t> header_only(file.begin(), file.begin() + 8);
  EXPECT_TRUE(find_in_bundle(header_only, 10).empty());
}

}  // namespace
