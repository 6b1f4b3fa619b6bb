// The move model's speed on one core, and the long differential run against the frame loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/field_file.hpp"
#include "model_differential.hpp"
#include "rules/move_model.hpp"

namespace {

using namespace quendrabel;

// Positions reached by random play on field 1 and on random fields, each with its acting moves.
struct Sample {
  model::Position position;
  std::vector<FieldMove> moves;
};
std::vector<Sample> samples() {
  std::vector<Sample> out;
  ParsedField field;
  FieldFileError error;
  std::FILE* f = std::fopen(QUENDRABEL_SOURCE_DIR "/assets/fields/field_001.txt", "rb");
  std::string text;
  for (int ch; f != nullptr && (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
  if (f != nullptr) std::fclose(f);
  if (!parse_field(text, "field_001.txt", field, error)) std::abort();
  testing::CaseRandom rnd(7);
  for (int round = 0; round < 400; ++round) {
    model::Position p = round % 2 == 0 ? model::position_of(field.record)
                                       : model::position_of(testing::random_field(rnd));
    for (int depth = rnd.in(0, 6); depth >= 0; --depth) {
      Sample s{p, {}};
      model::acting_moves(p, s.moves);
      if (s.moves.empty()) break;
      out.push_back(s);
      model::apply_move(p, s.moves[static_cast<std::size_t>(rnd.in(0, static_cast<int>(s.moves.size()) - 1))]);
      if (model::outcome_of(p) != model::Outcome::playing) break;
    }
  }
  return out;
}

// One move applied to a copy of its position, as the solver does for every successor.
void BM_ApplyMove(benchmark::State& state) {
  const std::vector<Sample> all = samples();
  std::size_t i = 0, j = 0;
  model::Position work;
  for (auto _ : state) {
    const Sample& s = all[i];
    work = s.position;
    benchmark::DoNotOptimize(model::apply_move(work, s.moves[j]));
    if (++j == s.moves.size()) {
      j = 0;
      i = (i + 1) % all.size();
    }
  }
  state.counters["moves_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ApplyMove);

// The long differential run: QUENDRABEL_DIFF_CASES cases (20 000 unless set), every disagreement
// printed with its case.
void BM_DifferentialRun(benchmark::State& state) {
  const char* env = std::getenv("QUENDRABEL_DIFF_CASES");
  const int cases = env != nullptr ? std::atoi(env) : 20000;
  for (auto _ : state) {
    int moves = 0, faults = 0;
    testing::Coverage covered;
    for (int i = 0; i < cases; ++i) {
      const std::uint64_t seed = 1000000 + static_cast<std::uint64_t>(i);
      testing::DifferentialCase c(seed);
      for (const testing::Disagreement& d : c.run(10)) {
        ++faults;
        std::fprintf(stderr, "seed %llu: %s\n%s\n", static_cast<unsigned long long>(seed), d.what.c_str(),
                     c.describe().c_str());
      }
      moves += c.moves_played();
      covered.add(c.coverage());
    }
    // Every piece kind must have acted many times for the run to mean anything.
    int fewest = moves;
    for (u16 code = cell::arrow_right; code <= cell::tee_up; ++code) fewest = std::min(fewest, covered.acted[code]);
    state.counters["fewest_moves_of_a_kind"] = fewest;
    state.counters["did_nothing"] = covered.did_nothing;
    state.counters["lost"] = covered.lost;
    state.counters["won"] = covered.won;
    state.counters["cases"] = cases;
    state.counters["moves"] = moves;
    state.counters["disagreements"] = faults;
  }
}
BENCHMARK(BM_DifferentialRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
