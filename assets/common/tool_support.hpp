// What every program of ours shares at its edges: input files read with a size limit, error text
// that is safe to print whatever bytes the input held, the command line's help and usage errors,
// and a main that no exception escapes.
//
// Header-only, because the build-time generators link nothing of the game and the game's tools
// link nothing of the generators, yet both keep to the same rules.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

namespace tool {

// A field file is a header and an 11-row grid, a few kilobytes; a script may record hours of play.
inline constexpr std::size_t field_file_limit = 64 * 1024;
inline constexpr std::size_t script_limit = 64 * 1024 * 1024;

// How much of a token, and of a file name, an error message shows.
inline constexpr std::size_t shown_token_chars = 60;
inline constexpr std::size_t shown_name_chars = 100;

// The text with every byte a terminal could take as a control shown as an escape (\r, \t, \x00,
// and everything outside printable ASCII), cut to at most `limit` characters with "..." at the
// end when it is longer. An escape is never cut in two.
inline std::string escaped(std::string_view text, std::size_t limit) {
  auto piece = [](unsigned char c) -> std::string {
    switch (c) {
      case '\n':
        return "\\n";
      case '\r':
        return "\\r";
      case '\t':
        return "\\t";
      case '\\':
        return "\\\\";
      case '\'':
        return "\\'";
      default:
        break;
    }
    if (c >= 0x20 && c < 0x7f) return std::string(1, static_cast<char>(c));
    static constexpr char hex[] = "0123456789abcdef";
    return {'\\', 'x', hex[c >> 4], hex[c & 15]};
  };
  std::size_t full = 0;
  for (std::size_t i = 0; i < text.size() && full <= limit; ++i)
    full += piece(static_cast<unsigned char>(text[i])).size();
  constexpr std::string_view ellipsis = "...";
  const bool cut = full > limit;
  const std::size_t room = cut ? (limit > ellipsis.size() ? limit - ellipsis.size() : 0) : limit;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string p = piece(static_cast<unsigned char>(text[i]));
    if (out.size() + p.size() > room) break;
    out += p;
  }
  if (cut) out += ellipsis;
  return out;
}

enum class Quote {
  token,  // a token or value, always in quotes: 'Left', ''
  name    // a file name, which leads "FILE:LINE: ..." and reads best bare when it can
};

// The one way a message shows text that came from outside the program (an option, a value, a
// file name, a script token): in single quotes, escaped, at most 60 characters inside (100 for a
// file name). A file name with nothing in it that could be misread (no space, quote, backslash or
// unprintable byte, and short enough to be shown whole) is shown bare.
inline std::string quoted(std::string_view text, Quote what = Quote::token) {
  const std::size_t limit = what == Quote::token ? shown_token_chars : shown_name_chars;
  if (what == Quote::name && !text.empty() && text.size() <= limit) {
    bool plain = true;
    for (const char c : text) plain = plain && c > ' ' && c < 0x7f && c != '\'' && c != '\\';
    if (plain) return std::string(text);
  }
  // Appended, not concatenated: GCC 12 at -O3 takes a literal put before a temporary string for
  // an overlapping copy (-Wrestrict).
  std::string out(1, '\'');
  out += escaped(text, limit);
  out += '\'';
  return out;
}

// A whole number from lo to hi in plain decimal digits: no sign, space, fraction or exponent.
inline bool whole_number(std::string_view text, long long lo, long long hi, long long& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  long long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi) return false;
  out = n;
  return true;
}

// A program's command-line help: the same text on standard output for --help or -h (status 0),
// and on standard error after the one line that says what was wrong with the command line
// (status 2). `text` is the whole help, each line ending in a newline.
struct Usage {
  const char* program;
  const char* text;

  static bool asks_for_help(std::string_view arg) { return arg == "--help" || arg == "-h"; }
  int help() const {
    std::fputs(text, stdout);
    return 0;
  }
  // `why` names whatever came from the command line through quoted().
  int error(const std::string& why) const {
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    std::fputs(text, stderr);
    return 2;
  }
};

enum class ReadError { none, cannot_open, directory, not_regular, too_large, read_failed };

struct ReadResult {
  ReadError error = ReadError::none;
  std::string reason;  // a sentence fragment for "FILE: reason", empty on success
  explicit operator bool() const { return error == ReadError::none; }
};

// Reads a whole regular file, stopping once more than `limit` bytes arrived, so that a huge file
// costs at most `limit` bytes of memory. Anything else is refused before it is opened: opening a
// FIFO that has no writer waits for one for good, and a device such as /dev/zero never ends.
inline ReadResult read_bounded(const std::string& path, std::size_t limit, std::string& text) {
  text.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return {ReadError::directory, "is a directory, not a file"};
  // A name that does not resolve is left to the open, which says why.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return {ReadError::not_regular, "is not a regular file"};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {ReadError::cannot_open, std::string("cannot be read: ") + std::strerror(errno)};
  char buffer[1 << 16];
  ReadResult result;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, f);
    if (got > limit - text.size()) {
      const bool mb = limit % (1024 * 1024) == 0;
      result = {ReadError::too_large,
                "is larger than " + std::to_string(mb ? limit >> 20 : limit >> 10) + (mb ? " MB" : " KB")};
      break;
    }
    text.append(buffer, got);
    if (got < sizeof buffer) {
      if (std::ferror(f))
        result = {ReadError::read_failed, std::string("cannot be read: ") + std::strerror(errno)};
      break;
    }
  }
  std::fclose(f);
  if (!result) text.clear();
  return result;
}

// Keeps the first exception thrown on any worker thread, where it would otherwise end the process
// at once, so that the main thread raises it again after joining and guarded_main reports it.
class FirstError {
 public:
  template <typename Work>
  void run(Work&& work) noexcept {
    try {
      work();
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!first_) first_ = std::current_exception();
    }
  }
  void rethrow() {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::mutex mutex_;
  std::exception_ptr first_;
};

// Runs a program's body; an exception that would leave main becomes one line on standard error
// and exit status 1, instead of an abort with a core dump.
template <typename Body>
int guarded_main(const char* program, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", program);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, escaped(e.what(), 400).c_str());
  } catch (...) {
    std::fprintf(stderr, "%s: stopped by an unexpected error\n", program);
  }
  return 1;
}

}  // namespace tool
