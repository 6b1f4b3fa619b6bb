// quendrabel-prove FILE...: plays each field file's solution through the game at both paces, with
// the file's own record in place of the table's, so a field can be tried before it is built in.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "proof.hpp"

int main(int argc, char** argv) {
  using namespace quendrabel;
  if (argc < 2) {
    std::fprintf(stderr, "usage: quendrabel-prove FIELD_FILE...\n");
    return 2;
  }
  try {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      ParsedField parsed;
      FieldFileError error;
      if (!in || !parse_field(text.str(), argv[i], parsed, error)) {
        std::fprintf(stderr, "%s\n", in ? describe_field_error(error).c_str() : (std::string(argv[i]) + ": cannot be read").c_str());
        return 2;
      }
      const replay::ProofField field = replay::proof_field(parsed, argv[i]);
      for (replay::ProofOptions options : {replay::full_drain_run(), replay::half_drain_run()}) {
        options.field_record = parsed.record;
        const replay::ProofResult r = replay::play_solution(field, options);
        std::printf("%s%s\n", r.passed() ? "" : "FAILED: ", replay::describe_proof(field, options, r).c_str());
        if (!r.passed()) ++failed;
      }
    }
    return failed == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quendrabel-prove: %s\n", e.what());
    return 1;
  }
}
