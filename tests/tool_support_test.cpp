// The tools' shared edge: how a token is shown in an error message, and reads with a size limit.
#include "tool_support.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(ToolSupport, QuotedTokensAreShortAndPrintable) {
  const std::string sixty(60, 'a');
  // What each case shows between its quotes (literals put before temporaries upset GCC 12 at -O3).
  auto in_quotes = [](const std::string& inside) { return '\'' + inside + '\''; };
  struct Case {
    std::string token, shown;
  };
  const Case cases[] = {
      {"Left", "'Left'"},
      {"", "''"},
      {std::string("mo\0use", 6), "'mo\\x00use'"},
      {"a\rb\tc\nd", "'a\\rb\\tc\\nd'"},
      {"it's \\", "'it\\'s \\\\'"},
      {"\x1b[2J\xc3\xa9\x7f", "'\\x1b[2J\\xc3\\xa9\\x7f'"},
      // Exactly at the limit: shown whole. One more: cut to 57 and an ellipsis.
      {sixty, in_quotes(sixty)},
      {sixty + "b", in_quotes(std::string(57, 'a') + "...")},
      // An escape that would cross the cut is left out whole, never split.
      {std::string(55, 'a') + '\0' + "bbbbbb", in_quotes(std::string(55, 'a') + "...")},
      {std::string(10'000'000, 'x'), in_quotes(std::string(57, 'x') + "...")},
  };
  for (const Case& c : cases) EXPECT_EQ(tool::quoted(c.token), c.shown) << c.shown;
}

// A file name leads "FILE:LINE: ..." bare when nothing in it could be misread, else it is quoted.
TEST(ToolSupport, FileNamesAreBareOnlyWhenPlain) {
  const std::string hundred = std::string("d/").append(98, 'f');
  const struct {
    std::string name, shown;
  } cases[] = {
      {"assets/fields/field_001.txt", "assets/fields/field_001.txt"},
      {hundred, hundred},
      {hundred + "x", '\'' + hundred.substr(0, 97) + "...'"},
      {"my fields/a.txt", "'my fields/a.txt'"},
      {"it's", "'it\\'s'"},
      {"a\\b", "'a\\\\b'"},
      {"\x1b[31mred\nline.txt", "'\\x1b[31mred\\nline.txt'"},
      {"caf\xc3\xa9", "'caf\\xc3\\xa9'"},
      {"", "''"},
  };
  for (const auto& c : cases) EXPECT_EQ(tool::quoted(c.name, tool::Quote::name), c.shown) << c.shown;
}

TEST(ToolSupport, WholeNumbersAreDigitsWithinTheirRange) {
  const struct {
    const char* text;
    bool taken;
    long long value;
  } cases[] = {
      {"0", true, 0},
      {"16384", true, 16384},
      {"007", true, 7},
      {"16385", false, 0},
      {"", false, 0},
      {"-1", false, 0},
      {"+1", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"1e3", false, 0},
      {"2.5", false, 0},
      {"0x10", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    long long n = -1;
    EXPECT_EQ(tool::whole_number(c.text, 0, 16384, n), c.taken) << c.text;
    if (c.taken) {
      EXPECT_EQ(n, c.value) << c.text;
    }
  }
}

class BoundedRead : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              (std::string("quendrabel_bounded_").append(std::to_string(::getpid())) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string file_of(std::size_t bytes) {
    const auto path = dir / ('f' + std::to_string(bytes));
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'z');
    return path.string();
  }
};

TEST_F(BoundedRead, TakesUpToTheLimitAndRefusesMore) {
  std::string text;
  // Around the limit and around the reader's 64 KB block.
  for (const std::size_t limit : {std::size_t{10}, std::size_t{65536}, std::size_t{65537}}) {
    ASSERT_TRUE(tool::read_bounded(file_of(limit), limit, text)) << limit;
    EXPECT_EQ(text, std::string(limit, 'z'));
    const tool::ReadResult over = tool::read_bounded(file_of(limit + 1), limit, text);
    EXPECT_EQ(over.error, tool::ReadError::too_large) << limit;
    EXPECT_TRUE(text.empty());
  }
}

TEST_F(BoundedRead, NamesWhatCannotBeRead) {
  std::string text;
  const tool::ReadResult folder = tool::read_bounded(dir.string(), 100, text);
  EXPECT_EQ(folder.error, tool::ReadError::directory);
  const tool::ReadResult missing = tool::read_bounded((dir / "none").string(), 100, text);
  EXPECT_EQ(missing.error, tool::ReadError::cannot_open);
  EXPECT_NE(missing.reason.find("No such file"), std::string::npos) << missing.reason;
  std::filesystem::create_symlink("loop", dir / "loop");
  EXPECT_EQ(tool::read_bounded((dir / "loop").string(), 100, text).error, tool::ReadError::cannot_open);
  // Neither a device that never ends nor a FIFO with no writer, which would wait for one for good.
  EXPECT_EQ(tool::read_bounded("/dev/zero", 1000, text).error, tool::ReadError::not_regular);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(tool::read_bounded((dir / "fifo").string(), 100, text).error, tool::ReadError::not_regular);
}

}  // namespace
