// quendrabel-proof-scripts OUT_DIR: every shipped field's solution, played as the proof's fast run
// plays it, written out as the replay script of that player's input, OUT_DIR/NAME.script. Its
// first lines give how the replay starts and how long it runs:
//   #options seed=S field=N     (no field for a tutorial field, which is reached through its menu)
//   #frames N
// so that quendrabel-replay built for another system can play the very same games.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system.hpp"
#include "proof.hpp"
#include "tool_support.hpp"

namespace {

using namespace quendrabel;

int run(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quendrabel-proof-scripts OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "quendrabel-proof-scripts: cannot make %s: %s\n", tool::quoted(argv[1]).c_str(),
                 ec.message().c_str());
    return 1;
  }
  const std::vector<std::string> paths = replay::field_file_paths(replay::shipped_field_folder());
  std::vector<std::string> problems(paths.size());
  // The fields are independent: one thread each core, each taking the next field.
  std::atomic<std::size_t> next = 0;
  tool::FirstError first_error;
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < platform::usable_cores(); ++t)
    threads.emplace_back([&] {
      first_error.run([&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
          const std::string name = std::filesystem::path(paths[i]).stem().string();
          std::string text;
          ParsedField parsed;
          FieldFileError error;
          if (const tool::ReadResult read = tool::read_bounded(paths[i], tool::field_file_limit, text);
              !read) {
            problems[i] = paths[i] + " " + read.reason;
            continue;
          }
          if (!parse_field(text, paths[i], parsed, error)) {
            problems[i] = describe_field_error(error);
            continue;
          }
          const replay::ProofField field = replay::proof_field(parsed, name);
          const replay::ProofOptions options = replay::proof_runs(field).front().options;
          const replay::ProofResult result = replay::play_solution(field, options);
          if (!result.passed()) {
            problems[i] = replay::describe_proof(field, options, result);
            continue;
          }
          std::ofstream f(out / (name + ".script"), std::ios::binary);
          f << "# " << replay::describe_proof(field, options, result) << "\n";
          f << "#options seed=" << options.seed;
          if (!field.tutorial) f << " field=" << field.number;
          f << "\n#frames " << result.frames << "\n" << replay::script_text(result.input);
          if (!f) problems[i] = "cannot write " + (out / (name + ".script")).string();
        }
      });
    });
  for (std::thread& t : threads) t.join();
  first_error.rethrow();
  int failed = 0;
  for (const std::string& p : problems)
    if (!p.empty()) {
      std::fprintf(stderr, "quendrabel-proof-scripts: %s\n", p.c_str());
      ++failed;
    }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return tool::guarded_main("quendrabel-proof-scripts", [&] { return run(argc, argv); });
}
