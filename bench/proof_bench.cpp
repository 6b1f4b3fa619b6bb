// What the proof costs: every recorded solution of the shipped fields played through the frame loop
// at each of its paces, headless, one field per task on as many threads as this process may use (taskset
// narrows them); and each solved field alone on one thread.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "board/field_file.hpp"
#include "proof.hpp"

namespace {

using quendrabel::replay::FieldProof;
using quendrabel::replay::ProofField;

// The designed fields that carry a solution, as the proof test finds them.
std::vector<ProofField> solved_fields() {
  std::vector<ProofField> out;
  for (const std::string& path :
       quendrabel::replay::field_file_paths(quendrabel::replay::shipped_field_folder())) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = std::filesystem::path(path).filename().string();
    quendrabel::ParsedField parsed;
    quendrabel::FieldFileError error;
    // A file that does not parse is passed over silently, so it lowers the "fields" counter
    // instead of failing the run.
    if (!quendrabel::parse_field(text.str(), name, parsed, error)) continue;
    if (parsed.placeholder || !parsed.has_solution || parsed.solution.empty()) continue;
    out.push_back(quendrabel::replay::proof_field(parsed, name));
  }
  return out;
}

const std::vector<ProofField>& fields() {
  // Built on the first call and kept for the whole process, so the files are read once and an
  // index handed out by main still means the same field when its benchmark runs.
  static const std::vector<ProofField> solved = solved_fields();
  return solved;
}

unsigned usable_cores() {
  cpu_set_t set;
  // The affinity mask is what taskset narrows; hardware_concurrency is only the fallback, and
  // since it may return 0, it is raised to 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

void count(const FieldProof& proof, std::int64_t& frames, int& failed) {
  for (const auto& played : proof.runs) frames += played.result.frames;
  // A field counts as one failure however many of its runs went wrong.
  if (!proof.passed()) ++failed;
}

void BM_ProveEveryField(benchmark::State& state) {
  const auto& all = fields();
  if (all.empty()) {
    state.SkipWithError("no field carries a solution");
    return;
  }
  // The early return above keeps all.size() above zero, so there is at least one worker.
  const unsigned threads = std::min<unsigned>(usable_cores(), static_cast<unsigned>(all.size()));
  std::int64_t frames = 0;
  int failed = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Workers claim fields from this shared index, so a slow field does not hold up the others.
    // With 3 fields and 2 threads, 0, 1 and 2 are claimed once each, then 3 and 4 end the two
    // loops.
    std::atomic<std::size_t> next{0};
    // Each worker writes only its own slot, so the totals need no lock; they are summed after the
    // joins.
    std::vector<std::int64_t> frames_of(threads, 0);
    std::vector<int> failed_of(threads, 0);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        for (std::size_t i = next++; i < all.size(); i = next++)
          count(quendrabel::replay::prove_field(all[i]), frames_of[t], failed_of[t]);
      });
    for (auto& t : pool) t.join();
    for (unsigned t = 0; t < threads; ++t) {
      frames += frames_of[t];
      failed += failed_of[t];
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  if (failed > 0) state.SkipWithError("a solution did not pass: run the proof test for which");
  const double runs = static_cast<double>(state.iterations());
  state.counters["fields"] = static_cast<double>(all.size());
  state.counters["threads"] = threads;
  // Frames and wall both cover all iterations, so their ratio needs no division by runs, while the
  // time per field does: 3 s over 2 iterations of 10 fields gives 150 ms.
  state.counters["frames_per_second"] = static_cast<double>(frames) / wall;
  state.counters["ms_per_field"] = 1000.0 * wall / runs / static_cast<double>(all.size());
}
// The work happens on the pool's threads, so the calling thread's CPU time would miss it.
BENCHMARK(BM_ProveEveryField)->Unit(benchmark::kMillisecond)->UseRealTime();

// One field's runs on one thread: which fields the whole proof's time goes to.
void BM_ProveOneField(benchmark::State& state, std::size_t index) {
  const ProofField& field = fields()[index];
  std::int64_t frames = 0;
  int failed = 0;
  for (auto _ : state) count(quendrabel::replay::prove_field(field), frames, failed);
  if (failed > 0) state.SkipWithError("the solution did not pass");
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
  // The field names are known only at run time, so these are registered here, before the run
  // starts.
  for (std::size_t i = 0; i < fields().size(); ++i)
    benchmark::RegisterBenchmark(("BM_ProveOneField/" + fields()[i].name).c_str(), BM_ProveOneField, i)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
