// quendrabel-prove FILE...: plays each field file's solution through the game at both paces, with
// the file's own record in place of the table's, so a field can be tried before it is built in.
#include <cstdio>
#include <string>

#include "proof.hpp"
#include "tool_support.hpp"

int main(int argc, char** argv) {
  using namespace quendrabel;
  if (argc < 2) {
    std::fprintf(stderr, "usage: quendrabel-prove FIELD_FILE...\n");
    return 2;
  }
  return tool::guarded_main("quendrabel-prove", [&] {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
      std::string text;
      if (const tool::ReadResult read = tool::read_bounded(argv[i], tool::field_file_limit, text); !read) {
        std::fprintf(stderr, "%s: %s\n", argv[i], read.reason.c_str());
        return 2;
      }
      ParsedField parsed;
      FieldFileError error;
      if (!parse_field(text, argv[i], parsed, error)) {
        std::fprintf(stderr, "%s\n", describe_field_error(error).c_str());
        return 2;
      }
      const replay::ProofField field = replay::proof_field(parsed, argv[i]);
      const replay::ProofRuns runs = replay::proof_runs(field);
      for (replay::ProofOptions options : {runs.brisk, runs.slow}) {
        options.field_record = parsed.record;
        const replay::ProofResult r = replay::play_solution(field, options);
        std::printf("%s%s\n",
                    r.passed() ? "" : "FAILED: ", replay::describe_proof(field, options, r).c_str());
        if (!r.passed()) ++failed;
      }
    }
    return failed == 0 ? 0 : 1;
  });
}
