// The field compiler: every field file of the folder checked and packed into the 111-record table.
//
//   quendrabel_fieldc FOLDER OUTPUT
//
// On a fault it names the file and line and writes nothing, so the build stops at the bad field.
// Once no placeholder remains, a figure of the whole table that is not as designed (README.md) is
// such a fault too; until then the figures are printed for the designers to watch.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "board/field_file.hpp"
#include "tool_support.hpp"

namespace {

namespace fs = std::filesystem;

constexpr tool::Usage usage{
    "quendrabel_fieldc",
    "usage: quendrabel_fieldc FOLDER OUTPUT\n"
    "Checks every field file of FOLDER and packs them into the 111-record field table, OUTPUT.\n"
    "On a fault it names the file and line and writes nothing (exit 1; 2 for a file too large to be\n"
    "a field, or a bad command line).\n"
    "  -h, --help  show this help and exit\n"};

int write_failed(const fs::path& path, const std::string& why) {
  std::cerr << tool::quoted(path.string(), tool::Quote::name) << ": cannot be written: " << why << "\n";
  return 1;
}

// Written to a temporary file beside the output and renamed over it, so that an interrupted build
// leaves no half table. Only a regular file is ever replaced: a build directory is no place for a
// device node or a pipe, and renaming over one would replace the node itself.
int write_table(const fs::path& out, const std::vector<std::uint8_t>& table) {
  std::error_code ec;
  const fs::file_status target = fs::symlink_status(out, ec);
  if (ec && target.type() != fs::file_type::not_found) return write_failed(out, ec.message());
  if (target.type() != fs::file_type::not_found && target.type() != fs::file_type::regular)
    return write_failed(out, "it exists and is not a regular file, so it is left as it is");

  const fs::path tmp = out.string() + ".tmp." + std::to_string(::getpid());
  // "x": never through a file or link that is already there.
  std::FILE* file = std::fopen(tmp.c_str(), "wbx");
  if (!file) return write_failed(tmp, std::strerror(errno));
  const bool written = std::fwrite(table.data(), 1, table.size(), file) == table.size();
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    const std::string why = std::strerror(written ? errno : write_errno);
    fs::remove(tmp, ec);
    return write_failed(tmp, why);
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return write_failed(out, ec.message());
  }
  return 0;
}

int run(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (tool::Usage::asks_for_help(argv[i])) return usage.help();
    if (argv[i][0] == '-' && argv[i][1] != '\0')
      return usage.error("unknown option " + tool::quoted(argv[i]));
  }
  if (argc != 3)
    return usage.error("a folder and an output file, not " + std::to_string(argc - 1) + " arguments");
  std::vector<std::uint8_t> table;
  quendrabel::FieldTableReport report;
  quendrabel::FieldFileError error;
  if (!quendrabel::compile_field_folder(argv[1], table, report, error)) {
    std::cerr << quendrabel::describe_field_error(error) << "\n";
    // A file over the size limit is no field at all: the folder given is the wrong one.
    return error.too_large ? 2 : 1;
  }
  if (const int status = write_table(argv[2], table); status != 0) return status;
  std::cout << "field table: " << table.size() << " bytes, " << quendrabel::field_file_records << " records\n"
            << quendrabel::describe_field_table(report);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel_fieldc", [&] { return run(argc, argv); });
}
