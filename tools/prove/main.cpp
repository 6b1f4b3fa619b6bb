// quendrabel-prove FILE...: plays each field file's solution through the game at each pace, with
// the file's own record in place of the table's, so a field can be tried before it is built in.
#include <cstdio>
#include <string>
#include <string_view>

#include "proof.hpp"
#include "tool_support.hpp"

namespace {

constexpr tool::Usage usage{
    "quendrabel-prove",
    "usage: quendrabel-prove FIELD_FILE...\n"
    "Plays each field file's recorded solution through the game at a fast, a person's and a slow pace,\n"
    "with the file's own record in place of the table's. Exit 0 when every run it must pass passes, 1\n"
    "when one fails, 2 for a file that cannot be read or a bad command line.\n"
    "  -h, --help  show this help and exit\n"};

}  // namespace

int main(int argc, char** argv) {
  using namespace quendrabel;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (tool::Usage::asks_for_help(arg)) return usage.help();
    // No option is known; a file whose name starts with '-' can be given as ./-name.
    if (arg.size() > 1 && arg[0] == '-') return usage.error("unknown option " + tool::quoted(arg));
  }
  if (argc < 2) return usage.error("no field file given");
  return tool::guarded_main("quendrabel-prove", [&] {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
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
      for (replay::ProofRun run : replay::proof_runs(field)) {
        run.options.field_record = parsed.record;
        const replay::ProofResult r = replay::play_solution(field, run.options);
        const char* verdict = r.passed() ? "" : run.required ? "FAILED: " : "(told only) ";
        std::printf("%s%s run, %s\n", verdict, run.name, replay::describe_proof(field, run.options, r).c_str());
        if (!r.passed() && run.required) ++failed;
      }
    }
    return failed == 0 ? 0 : 1;
  });
}
