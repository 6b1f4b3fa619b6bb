// quendrabel-prove FILE...: plays each field file's solution through the game at each pace, with
// the file's own record in place of the table's, so a field can be tried before it is built in.
//
// quendrabel-prove --set-drains FILE...: chooses each ordinary field's drain from its own runs (see
// choose_drain) and writes it into the file's speed_drain line; given drains are left alone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "proof.hpp"
#include "tool_support.hpp"

namespace {

using namespace quendrabel;

constexpr tool::Usage usage{
    "quendrabel-prove",
    "usage: quendrabel-prove [--set-drains] FIELD_FILE...\n"
    "Plays each field file's recorded solution through the game at a fast, a person's and a slow pace,\n"
    "with the file's own record in place of the table's. Exit 0 when every run it must pass passes, 1\n"
    "when one fails, 2 for a file that cannot be read or a bad command line.\n"
    "  --set-drains  choose each ordinary field's drain from those runs and write it into the file\n"
    "  -h, --help    show this help and exit\n"};

void print_runs(const replay::ProofField& field, const replay::FieldProof& proof) {
  for (const auto& [run, r] : proof.runs) {
    const char* verdict = r.passed() ? "" : run.required ? "FAILED: " : "(told only) ";
    std::printf("%s%s run, %s\n", verdict, run.name, replay::describe_proof(field, run.options, r).c_str());
  }
}

// Written beside the file and renamed over it, so that a failed write never leaves half a file.
bool write_text(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".drain-tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  bool set_drains = false;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (tool::Usage::asks_for_help(arg)) return usage.help();
    if (arg == "--set-drains") {
      set_drains = true;
      continue;
    }
    // No other option is known; a file whose name starts with '-' can be given as ./-name.
    if (arg.size() > 1 && arg[0] == '-') return usage.error("unknown option " + tool::quoted(arg));
    ++files;
  }
  if (files == 0) return usage.error("no field file given");
  return tool::guarded_main("quendrabel-prove", [&] {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
      if (std::string_view(argv[i]) == "--set-drains") continue;
      // The name as every message shows it, the proof's report on standard output too.
      const std::string name = tool::quoted(argv[i], tool::Quote::name);
      std::string text;
      if (const tool::ReadResult read = tool::read_bounded(argv[i], tool::field_file_limit, text); !read) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), read.reason.c_str());
        return 2;
      }
      ParsedField parsed;
      FieldFileError error;
      if (!parse_field(text, argv[i], parsed, error)) {
        std::fprintf(stderr, "%s\n", describe_field_error(error).c_str());
        return 2;
      }
      const replay::ProofField field = replay::proof_field(parsed, name);
      if (set_drains) {
        const replay::DrainChoice choice = replay::choose_drain(text, name);
        if (!choice.chosen) {
          // A field whose runs allow no drain fails as a failed run does.
          std::printf("%s%s: drain kept: %s\n", choice.given ? "" : "FAILED: ", name.c_str(),
                      choice.why.c_str());
          failed += !choice.given;
          continue;
        }
        if (!write_text(argv[i], replay::with_drain(text, choice.drain))) {
          std::fprintf(stderr, "%s: cannot be written\n", name.c_str());
          return 2;
        }
        std::printf("%s: speed_drain %s (the person's run to leave about %.1f)\n", name.c_str(),
                    choice.drain.c_str(), static_cast<double>(replay::drain_target(parsed.number)));
        print_runs(field, choice.proof);
        continue;
      }
      const replay::FieldProof proof = replay::prove_field(field, embedded_data(), parsed.record);
      print_runs(field, proof);
      failed += !proof.passed();
    }
    return failed == 0 ? 0 : 1;
  });
}
