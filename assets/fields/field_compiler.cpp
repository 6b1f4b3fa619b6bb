// The field compiler: every field file of the folder checked and packed into the 111-record table.
//
//   quendrabel-fieldc FOLDER OUTPUT
//
// On a fault it names the file and line and writes nothing, so the build stops at the bad field.
// Once no placeholder remains, a figure of the whole table that is not as designed (README.md) is
// such a fault too; until then the figures are printed for the designers to watch.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "board/field_file.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quendrabel-fieldc FOLDER OUTPUT\n";
    return 2;
  }
  std::vector<std::uint8_t> table;
  quendrabel::FieldTableReport report;
  quendrabel::FieldFileError error;
  if (!quendrabel::compile_field_folder(argv[1], table, report, error)) {
    std::cerr << quendrabel::describe_field_error(error) << "\n";
    return 1;
  }
  // Written beside the output and renamed, so that an interrupted build leaves no half table.
  const std::filesystem::path out = argv[2];
  const std::filesystem::path tmp = out.string() + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(table.data()), static_cast<std::streamsize>(table.size()));
    if (!file) {
      std::cerr << tmp.string() << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::cerr << out.string() << ": cannot be written: " << ec.message() << "\n";
    return 1;
  }
  std::cout << "field table: " << table.size() << " bytes, " << quendrabel::field_file_records << " records\n"
            << quendrabel::describe_field_table(report);
  return 0;
}
