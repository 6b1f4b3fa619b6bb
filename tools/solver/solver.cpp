// The solver's search: packed states, a sharded table of them, and batches expanded on every thread.
#include "solver.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "board/cells.hpp"
#include "platform/system.hpp"
#include "rules/board_rules.hpp"

namespace quendrabel::solver {

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

// A state as the search keeps it: one byte a playing cell, an index into the codes the field can
// ever hold, and the cell of each ball's pad (0: none). Found items are the slot items gone from the
// board, since a state that destroyed one is never kept; the board's frame never matters to a rule.
constexpr std::size_t packed_size = 224;
struct Packed {
  std::array<std::uint8_t, packed_size> bytes{};
  bool operator==(const Packed& o) const { return std::memcmp(bytes.data(), o.bytes.data(), packed_size) == 0; }
};

std::uint64_t hash_of(const Packed& p) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  for (std::size_t i = 0; i < packed_size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p.bytes.data() + i, 8);
    h = (h ^ (w * 0xbf58476d1ce4e5b9ull)) * 0x94d049bb133111ebull;
    h ^= h >> 29;
  }
  return h ^ (h >> 32);
}

class Codec {
 public:
  explicit Codec(const model::Position& start) : start_(start) {
    index_.fill(0xff);
    auto add = [&](u16 code) {
      if (code < index_.size() && index_[code] == 0xff) {
        index_[code] = static_cast<std::uint8_t>(codes_.size());
        codes_.push_back(code);
      }
    };
    // Every piece and pad code, whether or not the board shows it now: a pad covered by an arrow
    // comes back, and a search may start from any point of play. Items come from the board.
    for (u16 code = cell::empty; code <= cell::tee_up; ++code) add(code);
    for (u16 code = cell::ball_pad_green; code <= cell::block_pad_purple; ++code) add(code);
    for (int c = 1; c <= 20; ++c)
      for (int r = 1; r <= 11; ++r) add(start.board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]);
    for (int c = 0; c <= 21; ++c)
      for (int r = 0; r <= 12; ++r) start_.board[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = 0;
  }

  Packed pack(const model::Position& p) const {
    Packed out;
    std::size_t i = 0;
    for (std::size_t r = 1; r <= 11; ++r)
      for (std::size_t c = 1; c <= 20; ++c) {
        const u16 code = p.board[c][r];
        const std::uint8_t k = code < index_.size() ? index_[code] : 0xff;
        if (k == 0xff) {
          std::fprintf(stderr, "quendrabel-solve: a move made cell code %u, which the field cannot hold\n", code);
          std::abort();
        }
        out.bytes[i++] = k;
      }
    for (std::size_t k = 0; k < 4; ++k)
      out.bytes[i++] = p.pad_col[k] == 0 ? 0 : static_cast<std::uint8_t>((p.pad_row[k] - 1) * 20 + p.pad_col[k]);
    return out;
  }

  void unpack(const Packed& in, model::Position& p) const {
    p = start_;
    std::size_t i = 0;
    for (std::size_t r = 1; r <= 11; ++r)
      for (std::size_t c = 1; c <= 20; ++c) p.board[c][r] = codes_[in.bytes[i++]];
    for (std::size_t k = 0; k < 4; ++k) {
      const int at = in.bytes[i++];
      p.pad_col[k] = static_cast<u16>(at == 0 ? 0 : (at - 1) % 20 + 1);
      p.pad_row[k] = static_cast<u16>(at == 0 ? 0 : (at - 1) / 20 + 1);
    }
    p.found = 0;
    for (std::size_t k = 0; k < p.slot_items.size(); ++k) {
      const u16 item = p.slot_items[k];
      if (item < 90) continue;
      bool on_board = false;
      for (std::size_t c = 1; c <= 20 && !on_board; ++c)
        for (std::size_t r = 1; r <= 11; ++r) on_board = on_board || p.board[c][r] == item;
      if (!on_board) p.found = static_cast<std::uint16_t>(p.found | (1u << k));
    }
  }

 private:
  model::Position start_;
  std::array<std::uint8_t, 512> index_{};
  std::vector<u16> codes_;
};

struct Node {
  Packed state;
  std::atomic<std::uint32_t> g{0};  // the fewest frames known to reach the state
  std::uint32_t parent = none;
  FieldMove move;
};

// Nodes in chunks that never move, so that threads read them while others add more.
class NodeStore {
 public:
  static constexpr std::uint32_t chunk_bits = 14;
  static constexpr std::uint32_t chunk_size = 1u << chunk_bits;
  static constexpr std::uint32_t max_chunks = 1u << 16;

  NodeStore() : chunks_(new std::atomic<Node*>[max_chunks]) {
    for (std::uint32_t i = 0; i < max_chunks; ++i) chunks_[i].store(nullptr);
  }
  ~NodeStore() {
    for (std::uint32_t i = 0; i < max_chunks; ++i) delete[] chunks_[i].load();
  }
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;

  // A new node's id, or none when the store is full.
  std::uint32_t add() {
    const std::uint32_t id = count_.fetch_add(1);
    const std::uint32_t chunk = id >> chunk_bits;
    if (chunk >= max_chunks) return none;
    if (chunks_[chunk].load(std::memory_order_acquire) == nullptr) {
      std::lock_guard lock(grow_);
      if (chunks_[chunk].load() == nullptr) chunks_[chunk].store(new Node[chunk_size], std::memory_order_release);
    }
    return id;
  }
  Node& operator[](std::uint32_t id) {
    return chunks_[id >> chunk_bits].load(std::memory_order_acquire)[id & (chunk_size - 1)];
  }
  std::uint64_t size() const { return std::min<std::uint64_t>(count_.load(), std::uint64_t{max_chunks} << chunk_bits); }
  void clear() {
    for (std::uint32_t i = 0; i < max_chunks; ++i) delete[] chunks_[i].exchange(nullptr);
    count_ = 0;
  }

 private:
  std::unique_ptr<std::atomic<Node*>[]> chunks_;
  std::atomic<std::uint32_t> count_{0};
  std::mutex grow_;
};

// Every state once: open addressing in shards, each behind its own lock.
class StateTable {
 public:
  explicit StateTable(NodeStore& store) : store_(store) {}

  enum class Put { worse, added, improved, full };
  // Adds the state, or lowers its cost when this way to it is cheaper.
  Put put(const Packed& state, std::uint64_t hash, std::uint32_t g, std::uint32_t parent, FieldMove move,
          std::uint32_t& id) {
    Shard& s = shards_[hash % shard_count];
    const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
    std::lock_guard lock(s.m);
    if (s.slots.empty()) s.slots.assign(64, 0);
    const std::size_t mask = s.slots.size() - 1;
    for (std::size_t i = (hash >> 8) & mask;; i = (i + 1) & mask) {
      const std::uint64_t slot = s.slots[i];
      if (slot == 0) break;
      if (static_cast<std::uint32_t>(slot >> 32) != tag) continue;
      Node& n = store_[static_cast<std::uint32_t>(slot) - 1];
      if (!(n.state == state)) continue;
      id = static_cast<std::uint32_t>(slot) - 1;
      if (n.g.load(std::memory_order_relaxed) <= g) return Put::worse;
      n.g.store(g, std::memory_order_relaxed);
      n.parent = parent;
      n.move = move;
      return Put::improved;
    }
    id = store_.add();
    if (id == none) return Put::full;
    Node& n = store_[id];
    n.state = state;
    n.g.store(g, std::memory_order_relaxed);
    n.parent = parent;
    n.move = move;
    insert(s, tag, id);
    if (++s.used * 2 > s.slots.size()) grow(s);
    return Put::added;
  }

  void clear() {
    for (Shard& s : shards_) {
      std::vector<std::uint64_t>().swap(s.slots);
      s.used = 0;
    }
  }

  std::uint64_t bytes() const {
    std::uint64_t total = 0;
    for (const Shard& s : shards_) total += s.slots.size() * sizeof(std::uint64_t);
    return total;
  }

 private:
  static constexpr std::size_t shard_count = 1024;
  struct Shard {
    std::mutex m;
    std::vector<std::uint64_t> slots;  // tag << 32 | id + 1; 0 is empty
    std::size_t used = 0;
  };

  void insert(Shard& s, std::uint32_t tag, std::uint32_t id) {
    const std::size_t mask = s.slots.size() - 1;
    const std::uint64_t hash = hash_of(store_[id].state);
    for (std::size_t i = (hash >> 8) & mask;; i = (i + 1) & mask)
      if (s.slots[i] == 0) {
        s.slots[i] = (std::uint64_t{tag} << 32) | (std::uint64_t{id} + 1);
        return;
      }
  }
  void grow(Shard& s) {
    std::vector<std::uint64_t> old(s.slots.size() * 2, 0);
    old.swap(s.slots);
    for (std::uint64_t slot : old)
      if (slot != 0) insert(s, static_cast<std::uint32_t>(slot >> 32), static_cast<std::uint32_t>(slot) - 1);
  }

  NodeStore& store_;
  std::array<Shard, shard_count> shards_;
};

struct Entry {
  std::uint32_t id, g;
};
struct Push {
  std::uint64_t key;
  Entry entry;
};

// A state the beam may keep, ranked by the items still to find, then the frames played.
struct Candidate {
  Packed state;
  std::uint64_t rank;
  std::uint32_t parent, g;
  FieldMove move;
};

// The fewest frames seen for each state's fingerprint: a 64-bit hash, where a collision could at
// worst drop one state from a beam, never make a wrong answer, since every answer is played again.
class Fingerprints {
 public:
  // True when the state is new or now reached in fewer frames.
  bool lower(std::uint64_t hash, std::uint32_t g) {
    Shard& s = shards_[hash % shard_count];
    std::lock_guard lock(s.m);
    auto [it, added] = s.best.try_emplace(hash, g);
    if (added) return true;
    if (it->second <= g) return false;
    it->second = g;
    return true;
  }

 private:
  static constexpr std::size_t shard_count = 256;
  struct Shard {
    std::mutex m;
    std::unordered_map<std::uint64_t, std::uint32_t> best;
  };
  std::array<Shard, shard_count> shards_;
};

using Clock = std::chrono::steady_clock;

// The process's resident memory, which the search keeps under its limit.
std::uint64_t resident_bytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long total = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &total, &resident);
  std::fclose(f);
  return read == 2 ? resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// One pass of the search: keys are frames played plus `weight` times the frames still needed.
class Search {
 public:
  Search(const model::Position& start, const Codec& codec, int threads, std::uint32_t weight, std::uint32_t best,
         std::uint64_t max_nodes, int move_cost)
      : start_(start),
        codec_(codec),
        threads_(threads),
        weight_(weight),
        max_nodes_(max_nodes),
        move_cost_(move_cost),
        best_(best) {}

  enum class End { proven, exhausted, found, stopped };

  End run(Clock::time_point deadline, bool stop_at_first_win, const Clock::time_point began,
          double& first_win_seconds) {
    std::uint32_t root = 0;
    table_.put(codec_.pack(start_), hash_of(codec_.pack(start_)), 0, none, {}, root);
    open_[key_of(0, start_)].push_back({root, 0});
    std::vector<Entry> batch;
    std::vector<std::vector<Push>> pushed(static_cast<std::size_t>(threads_));
    const std::size_t batch_size = 512 * static_cast<std::size_t>(threads_);
    while (true) {
      if (best_ != none && first_win_seconds < 0)
        first_win_seconds = std::chrono::duration<double>(Clock::now() - began).count();
      if (stop_at_first_win && best_ != none) return End::found;
      if (Clock::now() >= deadline || out_of_memory() || full_) return End::stopped;
      batch.clear();
      while (!open_.empty() && batch.size() < batch_size) {
        auto first = open_.begin();
        // Keys in the exact pass are lower bounds: from the best win known on, none can do better.
        if (weight_ == 1 && first->first >= best_) break;
        for (const Entry& e : first->second)
          if (store_[e.id].g.load(std::memory_order_relaxed) == e.g) batch.push_back(e);
        open_.erase(first);
      }
      if (batch.empty()) return best_ != none && weight_ == 1 ? End::proven : (best_ != none ? End::found : End::exhausted);
      expand(batch, pushed, deadline);
      for (auto& list : pushed) {
        for (const Push& p : list) open_[p.key].push_back(p.entry);
        list.clear();
      }
    }
  }

  // A beam by moves: each round keeps the `width` states with the most items found, then the fewest
  // frames. It proves nothing but finds wins that the exact order would reach only much later. Only
  // the states kept are stored; the others leave just a fingerprint, so that wide beams stay small.
  bool run_beam(std::size_t width, Clock::time_point deadline) {
    std::uint32_t root = store_.add();
    store_[root].state = codec_.pack(start_);
    std::vector<Entry> layer{{root, 0}};
    std::vector<std::vector<Candidate>> found(static_cast<std::size_t>(threads_));
    std::vector<Candidate> next;
    while (!layer.empty() && best_ == none) {
      if (Clock::now() >= deadline || out_of_memory()) return false;
      std::atomic<std::size_t> at{0};
      auto work = [&](std::size_t t) {
        model::Position here, there;
        std::vector<FieldMove> moves;
        while (true) {
          const std::size_t i = at.fetch_add(1);
          if (i >= layer.size()) return;
          const Entry e = layer[i];
          successors(e, here, there, moves, [&](FieldMove m, std::uint32_t g) {
            if (hopeless(there)) return;
            note_found(there);
            const Packed packed = codec_.pack(there);
            if (!seen_.lower(hash_of(packed), g)) return;
            // States that bring more items within an arrow's reach rank first, then those that took
            // more, then the cheaper.
            const int taken = model::items_found(there);
            const std::uint64_t open = static_cast<std::uint64_t>(32 - taken - items_within_reach(there));
            const std::uint64_t left = static_cast<std::uint64_t>(there.items_to_find - taken);
            found[t].push_back({packed, (open << 40) | (left << 32) | g, e.id, g, m});
          });
        }
      };
      {
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads_; ++t) pool.emplace_back(work, static_cast<std::size_t>(t));
      }
      next.clear();
      for (auto& list : found) {
        next.insert(next.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        list.clear();
      }
      const std::size_t keep = std::min(width, next.size());
      const auto by_rank = [](const Candidate& a, const Candidate& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.parent != b.parent ? a.parent < b.parent : a.move.col * 64 + a.move.row * 5 + static_cast<int>(a.move.key) < b.move.col * 64 + b.move.row * 5 + static_cast<int>(b.move.key);
      };
      std::nth_element(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), next.end(), by_rank);
      std::sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), by_rank);
      layer.clear();
      for (std::size_t i = 0; i < keep; ++i) {
        const std::uint32_t id = store_.add();
        if (id == none) return false;
        Node& n = store_[id];
        n.state = next[i].state;
        n.g.store(next[i].g, std::memory_order_relaxed);
        n.parent = next[i].parent;
        n.move = next[i].move;
        layer.push_back({id, next[i].g});
      }
    }
    return best_ != none;
  }

  std::uint32_t best() const { return best_; }
  // Drops the states once the answer has been taken.
  void release() {
    store_.clear();
    table_.clear();
    open_.clear();
  }
  int most_found() const { return most_found_.load(); }
  std::uint16_t ever_found() const { return ever_found_.load(); }
  std::uint64_t expanded() const { return expanded_.load(); }
  std::uint64_t stored() const { return store_.size(); }

  // The moves from the start to the best win.
  std::vector<FieldMove> moves() {
    std::vector<FieldMove> out{best_move_};
    for (std::uint32_t id = best_parent_; id != none && store_[id].parent != none; id = store_[id].parent)
      out.push_back(store_[id].move);
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  // Every move from the state of entry e: a win is kept as the best if it is, a loss is dropped, and
  // each position still in play goes to on_state with its move and cost, in `there`.
  template <typename OnState>
  void successors(const Entry& e, model::Position& here, model::Position& there, std::vector<FieldMove>& moves,
                  OnState on_state) {
    codec_.unpack(store_[e.id].state, here);
    model::acting_moves(here, moves);
    expanded_.fetch_add(1, std::memory_order_relaxed);
    for (const FieldMove& m : moves) {
      there = here;
      const model::MoveResult r = model::apply_move(there, m);
      if (!r.acted || r.outcome == model::Outcome::lost) continue;
      const std::uint32_t g = e.g + static_cast<std::uint32_t>(r.frames + move_cost_);
      if (r.outcome == model::Outcome::won) {
        std::lock_guard lock(best_lock_);
        if (g < best_) {
          best_ = g;
          best_parent_ = e.id;
          best_move_ = m;
        }
        continue;
      }
      on_state(m, g);
    }
  }

  std::uint64_t key_of(std::uint32_t g, const model::Position& p) const {
    return std::uint64_t{g} + std::uint64_t{weight_} * static_cast<std::uint64_t>(frames_still_needed(p));
  }

  void expand(const std::vector<Entry>& batch, std::vector<std::vector<Push>>& pushed, Clock::time_point deadline) {
    std::atomic<std::size_t> next{0};
    auto work = [&](std::size_t t) {
      model::Position here, there;
      std::vector<FieldMove> moves;
      std::vector<Push>& out = pushed[t];
      while (true) {
        const std::size_t begin = next.fetch_add(32);
        if (begin >= batch.size()) return;
        if ((begin & 1023) == 0 && Clock::now() >= deadline) return;
        for (std::size_t i = begin; i < std::min(batch.size(), begin + 32); ++i) {
          const Entry e = batch[i];
          successors(e, here, there, moves, [&](FieldMove m, std::uint32_t g) {
            const int needed = frames_still_needed(there);
            if (std::uint64_t{g} + static_cast<std::uint64_t>(needed) >= best_ || hopeless(there)) return;
            note_found(there);
            const Packed packed = codec_.pack(there);
            std::uint32_t id = 0;
            const StateTable::Put put = table_.put(packed, hash_of(packed), g, e.id, m, id);
            if (put == StateTable::Put::full) full_ = true;
            if (put == StateTable::Put::added || put == StateTable::Put::improved)
              out.push_back({std::uint64_t{g} + std::uint64_t{weight_} * static_cast<std::uint64_t>(needed), {id, g}});
          });
        }
      }
    };
    if (threads_ == 1) {
      work(0);
      return;
    }
    std::vector<std::jthread> pool;
    for (int t = 0; t < threads_; ++t) pool.emplace_back(work, static_cast<std::size_t>(t));
  }

  const model::Position& start_;
  const Codec& codec_;
  int threads_;
  std::uint32_t weight_;
  std::uint64_t max_nodes_;  // the memory limit, in bytes
  int move_cost_;
  bool out_of_memory() const {
    return (max_states_ != 0 && store_.size() >= max_states_) || resident_bytes() >= max_nodes_;
  }
  std::uint64_t max_states_ = 0;

 public:
  void limit_states(std::uint64_t states) { max_states_ = states; }

 private:
  NodeStore store_;
  StateTable table_{store_};
  Fingerprints seen_;
  std::map<std::uint64_t, std::vector<Entry>> open_;
  std::atomic<std::uint64_t> expanded_{0};
  std::atomic<int> most_found_{0};
  std::atomic<std::uint16_t> ever_found_{0};
  void note_found(const model::Position& p) {
    if ((ever_found_.load(std::memory_order_relaxed) | p.found) != ever_found_.load(std::memory_order_relaxed))
      ever_found_.fetch_or(p.found);
    const int n = model::items_found(p);
    for (int seen = most_found_.load(); n > seen && !most_found_.compare_exchange_weak(seen, n);) {
    }
  }
  std::atomic<bool> full_{false};
  std::mutex best_lock_;
  std::atomic<std::uint32_t> best_;
  std::uint32_t best_parent_ = none;
  FieldMove best_move_;
};

}  // namespace

int items_within_reach(const model::Position& start) {
  using rules::at;
  model::Position p = start;
  std::uint16_t reached = 0;
  auto mark = [&](std::size_t c, std::size_t r) {
    const u16 code = p.board[c][r];
    if (!cell::is_item(code)) return;
    for (std::size_t k = 0; k < p.slot_items.size(); ++k)
      if (p.slot_items[k] == code) reached = static_cast<std::uint16_t>(reached | (1u << k));
  };
  // Each arrow alone, the rest of the board held still: the cells its slides, one after another,
  // pass over. One-way arrows slide once; two-way ones along their line; arrow_any anywhere.
  for (std::size_t c0 = 1; c0 <= 20; ++c0)
    for (std::size_t r0 = 1; r0 <= 11; ++r0) {
      const u16 code = start.board[c0][r0];
      if (!cell::is_arrow(code)) continue;
      p.board[c0][r0] = cell::empty;
      int dirs[4];
      int count = 0;
      switch (code) {
        case cell::arrow_right: dirs[count++] = rules::dir_right; break;
        case cell::arrow_left: dirs[count++] = rules::dir_left; break;
        case cell::arrow_down: dirs[count++] = rules::dir_down; break;
        case cell::arrow_up: dirs[count++] = rules::dir_up; break;
        case cell::arrow_horizontal: dirs[count++] = rules::dir_right; dirs[count++] = rules::dir_left; break;
        case cell::arrow_vertical: dirs[count++] = rules::dir_up; dirs[count++] = rules::dir_down; break;
        default:
          for (int d : {rules::dir_right, rules::dir_left, rules::dir_up, rules::dir_down}) dirs[count++] = d;
      }
      const bool once = code <= cell::arrow_up;
      std::array<bool, 22 * 13> visited{};
      std::array<std::uint16_t, 220> queue;
      std::size_t head = 0, tail = 0;
      queue[tail++] = static_cast<std::uint16_t>(c0 * 13 + r0);
      visited[c0 * 13 + r0] = true;
      while (head < tail) {
        const std::size_t c = queue[head] / 13, r = queue[head] % 13;
        ++head;
        for (int i = 0; i < count; ++i) {
          const int d = dirs[i];
          const int length = rules::arrow_path_length(p.board, static_cast<i64>(c), static_cast<i64>(r), d);
          for (int step = 1; step < length; ++step)
            mark(c + static_cast<std::size_t>(rules::dx_of(d) * step), r + static_cast<std::size_t>(rules::dy_of(d) * step));
          if (once || length < 2) continue;
          const std::size_t nc = c + static_cast<std::size_t>(rules::dx_of(d) * (length - 1));
          const std::size_t nr = r + static_cast<std::size_t>(rules::dy_of(d) * (length - 1));
          if (!visited[nc * 13 + nr]) {
            visited[nc * 13 + nr] = true;
            queue[tail++] = static_cast<std::uint16_t>(nc * 13 + nr);
          }
        }
      }
      p.board[c0][r0] = code;
    }
  return std::popcount(static_cast<unsigned>(reached & ~start.found));
}

bool hopeless(const model::Position& p) {
  if (model::items_found(p) == p.items_to_find) return false;
  struct Arrow {
    u16 code;
    std::size_t col, row;
  };
  std::array<Arrow, 220> arrows;
  std::size_t count = 0;
  // Where each slot's item stands, found in the same pass: the solver asks this of every state it
  // makes, so the board is read once.
  std::array<std::size_t, 14> item_col{}, item_row{};
  bool nuke = false, lightning = false;
  for (std::size_t c = 1; c <= 20; ++c)
    for (std::size_t r = 1; r <= 11; ++r) {
      const u16 code = p.board[c][r];
      if (code <= cell::wall) continue;  // most of a board, so the cheapest test comes first
      if (code == cell::arrow_any) return false;
      if (cell::is_arrow(code)) arrows[count++] = {code, c, r};
      nuke = nuke || code == cell::nuke;
      lightning = lightning || code == cell::lightning;
      if (cell::is_item(code))
        for (std::size_t k = 0; k < p.slot_items.size(); ++k)
          if (p.slot_items[k] == code && item_col[k] == 0) {
            item_col[k] = c;
            item_row[k] = r;
            break;
          }
    }
  // Only a nuke or a lightning clears a wall, and only a nuke a zapper: without them these stand
  // for good, and an arrow behind one can never pass it.
  const auto lasting = [&](u16 code) {
    return (code == cell::wall && !nuke && !lightning) || (rules::is_zapper(code) && !nuke);
  };
  const auto clear_between = [&](std::size_t c0, std::size_t r0, std::size_t c1, std::size_t r1) {
    const int dc = c1 > c0 ? 1 : c1 < c0 ? -1 : 0, dr = r1 > r0 ? 1 : r1 < r0 ? -1 : 0;
    for (std::size_t c = c0 + static_cast<std::size_t>(dc), r = r0 + static_cast<std::size_t>(dr); c != c1 || r != r1;
         c += static_cast<std::size_t>(dc), r += static_cast<std::size_t>(dr))
      if (lasting(p.board[c][r])) return false;
    return true;
  };
  for (std::size_t k = 0; k < p.slot_items.size(); ++k) {
    const u16 item = p.slot_items[k];
    if (item < 90 || ((p.found >> k) & 1u)) continue;
    const std::size_t ic = item_col[k], ir = item_row[k];
    bool reachable = false;
    for (std::size_t i = 0; i < count && !reachable; ++i) {
      const Arrow& a = arrows[i];
      const bool row = a.row == ir, col = a.col == ic;
      switch (a.code) {
        case cell::arrow_right: reachable = row && a.col < ic; break;
        case cell::arrow_left: reachable = row && a.col > ic; break;
        case cell::arrow_horizontal: reachable = row; break;
        case cell::arrow_down: reachable = col && a.row < ir; break;
        case cell::arrow_up: reachable = col && a.row > ir; break;
        default: reachable = col; break;
      }
      reachable = reachable && clear_between(a.col, a.row, ic, ir);
    }
    if (!reachable) return true;
  }
  return false;
}

int frames_of(const model::Position& start, const std::vector<FieldMove>& moves) {
  model::Position p = start;
  int frames = 0;
  for (const FieldMove& m : moves) {
    if (model::outcome_of(p) != model::Outcome::playing) return -1;
    const model::MoveResult r = model::apply_move(p, m);
    if (!r.acted) return -1;
    frames += r.frames;
  }
  return model::outcome_of(p) == model::Outcome::won ? frames : -1;
}

// The line's frames plus the player's time for each of its moves; −1 when it does not win.
int line_cost(const model::Position& start, const std::vector<FieldMove>& line, int move_cost) {
  const int f = frames_of(start, line);
  return f < 0 ? -1 : f + move_cost * static_cast<int>(line.size());
}

std::vector<FieldMove> shorten(const model::Position& start, std::vector<FieldMove> moves, int move_cost) {
  int frames = line_cost(start, moves, move_cost);
  if (frames < 0) return moves;
  // Keeps the shorter line when it still wins in no more time.
  const auto keep_if_no_worse = [&](std::vector<FieldMove>& fewer) {
    const int f = line_cost(start, fewer, move_cost);
    if (f < 0 || f > frames) return false;
    moves = std::move(fewer);
    frames = f;
    return true;
  };
  // Single moves first, then pairs while the line is short enough for them to be cheap.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      std::vector<FieldMove> fewer = moves;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
      if (keep_if_no_worse(fewer)) {
        changed = true;
        --i;
      }
    }
    if (changed || moves.size() > 300) continue;
    for (std::size_t i = 0; i + 1 < moves.size() && !changed; ++i)
      for (std::size_t j = i + 1; j < moves.size() && !changed; ++j) {
        std::vector<FieldMove> fewer = moves;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(j));
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        changed = keep_if_no_worse(fewer);
      }
  }
  return moves;
}

int frames_still_needed(const model::Position& p) {
  const int left = p.items_to_find - model::items_found(p);
  return left <= 0 ? 0 : 24 * (left - 1) + 17;
}

namespace {

// A figure from 0 to `ceiling`: NaN and anything below 0 count as 0.
double within(double v, double ceiling) {
  return v > 0 ? std::min(v, ceiling) : 0.0;
}

}  // namespace

Result solve(const model::Position& start, const Options& options) {
  Result result;
  result.threads = options.threads > 0 ? options.threads : static_cast<int>(platform::usable_cores());
  const Clock::time_point began = Clock::now();
  // At most max_seconds ahead, which is 10^16 ns: no sum or difference of these times overflows.
  const Clock::time_point deadline =
      began + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(within(options.seconds, max_seconds)));
  // Everything the search holds counts: nodes, tables, open lists and fingerprints alike.
  const std::uint64_t max_nodes = static_cast<std::uint64_t>(within(options.memory_gb, max_memory_gb) * 1e9);
  const Codec codec(start);
  if (model::outcome_of(start) == model::Outcome::won) {
    result.status = Status::solved;
    result.proven_fastest = true;
    return result;
  }

  // Beams of growing width find a first win; the exact pass gets the rest of the time to prove it
  // fastest or to beat it, and all of it once the first win is in.
  std::uint32_t best = none;
  std::vector<FieldMove> moves;
  // The beam gets most of the time: on a crowded field only it finds wins at all.
  const auto quick_deadline = began + (deadline - began) * 2 / 3;
  if (!options.known_win.empty() && frames_of(start, options.known_win) >= 0) {
    moves = shorten(start, options.known_win, options.move_cost);
    best = static_cast<std::uint32_t>(line_cost(start, moves, options.move_cost));
    result.first_win_seconds = 0;
  }
  for (std::size_t width = 1000; best == none && Clock::now() < quick_deadline && width <= 1u << 20; width *= 4) {
    Search beam(start, codec, result.threads, 1000, none, max_nodes, options.move_cost);
    beam.limit_states(options.max_states);
    if (beam.run_beam(width, quick_deadline)) {
      moves = shorten(start, beam.moves(), options.move_cost);
      best = static_cast<std::uint32_t>(line_cost(start, moves, options.move_cost));
      result.first_win_seconds = std::chrono::duration<double>(Clock::now() - began).count();
      result.expanded_to_first_win = result.expanded + beam.expanded();
    }
    result.expanded += beam.expanded();
    result.most_found = std::max(result.most_found, beam.most_found());
    result.ever_found = static_cast<std::uint16_t>(result.ever_found | beam.ever_found());
    result.stored = std::max<std::uint64_t>(result.stored, beam.stored());
  }
  // A search's memory goes back to the system when it ends, so that the next one has the limit's room.
  platform::trim_heap();
  // The exact pass from the start proves small fields fastest; on a large one it gives way halfway
  // to the line's improvement, which searches exactly from ever earlier points of the line.
  const auto exact_deadline = best == none ? deadline : Clock::now() + (deadline - Clock::now()) / 2;
  Search exact(start, codec, result.threads, 1, best, max_nodes, options.move_cost);
  exact.limit_states(options.max_states);
  double ignored = result.first_win_seconds;
  const Search::End end = exact.run(exact_deadline, false, began, ignored);
  if (result.first_win_seconds < 0) result.first_win_seconds = ignored;
  result.expanded += exact.expanded();
  result.most_found = std::max(result.most_found, exact.most_found());
  result.ever_found = static_cast<std::uint16_t>(result.ever_found | exact.ever_found());
  result.stored = std::max<std::uint64_t>(result.stored, exact.stored());
  if (exact.best() < best) {
    moves = shorten(start, exact.moves(), options.move_cost);
    best = static_cast<std::uint32_t>(line_cost(start, moves, options.move_cost));
  }
  if (best != none && end != Search::End::proven) {
    // From the end of the line backwards: the rest of the line from each point, searched exactly
    // with the line's own cost as the bound to beat.
    exact.release();
    platform::trim_heap();
    for (std::size_t from = moves.size(); from-- > 0 && Clock::now() < deadline;) {
      platform::trim_heap();
      model::Position here = start;
      for (std::size_t i = 0; i < from; ++i) model::apply_move(here, moves[i]);
      const std::vector<FieldMove> rest(moves.begin() + static_cast<std::ptrdiff_t>(from), moves.end());
      const int rest_cost = line_cost(here, rest, options.move_cost);
      const auto slice = std::max<Clock::duration>(std::chrono::milliseconds(200),
                                                   (deadline - Clock::now()) / static_cast<int>(from + 1));
      Search part(here, codec, result.threads, 1, static_cast<std::uint32_t>(rest_cost), max_nodes, options.move_cost);
      part.limit_states(options.max_states);
      double unused = 0;
      part.run(std::min(deadline, Clock::now() + slice), false, began, unused);
      result.expanded += part.expanded();
      if (part.best() >= static_cast<std::uint32_t>(rest_cost)) continue;
      std::vector<FieldMove> better(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(from));
      for (const FieldMove& m : part.moves()) better.push_back(m);
      better = shorten(start, better, options.move_cost);
      if (line_cost(start, better, options.move_cost) < line_cost(start, moves, options.move_cost)) {
        moves = std::move(better);
        from = std::min(from + 1, moves.size());
      }
    }
    best = static_cast<std::uint32_t>(line_cost(start, moves, options.move_cost));
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
  if (best == none) {
    result.status = end == Search::End::exhausted ? Status::unwinnable : Status::stopped;
    return result;
  }
  result.status = Status::solved;
  result.proven_fastest = end == Search::End::proven;
  result.moves = moves;
  result.frames = frames_of(start, moves);
  return result;
}

Verdict winnable(const model::Position& start, std::uint64_t max_states, double seconds) {
  const model::Outcome now = model::outcome_of(start);
  if (now != model::Outcome::playing) return now == model::Outcome::won ? Verdict::won : Verdict::dead;
  if (hopeless(start)) return Verdict::dead;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(within(seconds, max_seconds)));
  // Any win will do, so a plain depth-first walk serves, taking items first since that is how wins
  // are made; every state is kept once, and a walk that runs out of states has proven the field dead.
  const Codec codec(start);
  struct Hash {
    std::size_t operator()(const Packed& p) const { return static_cast<std::size_t>(hash_of(p)); }
  };
  std::unordered_set<Packed, Hash> seen;  // every state met, the hopeless ones too, so each is judged once
  std::uint64_t kept = 1;                 // the states walked on from
  std::vector<model::Position> stack{start};
  seen.insert(codec.pack(start));
  std::vector<FieldMove> moves;
  std::vector<model::Position> taking, other, zapping;
  for (std::uint64_t steps = 0; !stack.empty(); ++steps) {
    if ((steps & 255) == 0 && Clock::now() >= deadline) return Verdict::unknown;
    const model::Position p = std::move(stack.back());
    stack.pop_back();
    model::acting_moves(p, moves);
    taking.clear();
    other.clear();
    zapping.clear();
    for (const FieldMove& m : moves) {
      model::Position next = p;
      const model::MoveResult r = model::apply_move(next, m);
      if (!r.acted || r.outcome == model::Outcome::lost) continue;
      if (r.outcome == model::Outcome::won) return Verdict::won;
      if (!seen.insert(codec.pack(next)).second || hopeless(next)) continue;
      if (++kept > max_states) return Verdict::unknown;
      // A zapper's copies are zappers too, and can be fired in turn: a walk that took them first
      // would wander among boards full of copies before it tried anything else.
      const bool zapper = rules::is_zapper(p.board[m.col][m.row]);
      (r.item != 0 ? taking : zapper ? zapping : other).push_back(std::move(next));
    }
    // The last pushed is walked first: the item-taking moves go on top, the zappers at the bottom.
    for (auto* group : {&zapping, &other, &taking})
      for (auto& q : *group) stack.push_back(std::move(q));
  }
  return Verdict::dead;
}

}  // namespace quendrabel::solver
