// Work that the game's own thread should not wait for (decoding sprites, converting sounds), done
// on one thread of its own, or, where there are no threads, on the game's thread a little at a time.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// One piece of work. Whoever claims it (the background thread, or a thread that needs it now and
// takes it over) runs it; anyone may wait for it to be done.
struct Task {
  virtual ~Task() = default;
  // Marks the task started if it was not: the caller then runs it.
  bool claim();
  // Runs it, then marks it done and wakes whoever waits, whether it ran to its end or threw (what
  // it threw is then thrown on).
  void run_claimed();
  void wait_done();
  virtual void run() = 0;

  std::mutex m;  // guards the flags, and the fields a task shares with its owner
  std::condition_variable cv;
  bool started = false, done = false;
};

// How many threads the backends give to background work: one (the game's own thread draws
// meanwhile, and one is enough to have the next screen ready in time), or none where there are no
// threads (a web page without shared memory), where the owners run the work between frames.
int background_threads();

// Tasks taken first in, first out, by threads that start with the first task and end once the
// queue has stayed empty for a moment, so that a game at its menu keeps none.
class Background {
 public:
  explicit Background(int threads = background_threads());
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  bool has_threads() const { return max_threads_ > 0; }
  // Queues the task at the end, or `first`, at the front.
  void submit(std::shared_ptr<Task> task, bool first = false);
  // Takes a task out of the queue if it is still there (a task no longer wanted, or one its owner
  // runs itself now); false once a thread has it.
  bool withdraw(const std::shared_ptr<Task>& task);
  // Makes sure the task is done: run here if it has not begun, else waited for.
  void finish(const std::shared_ptr<Task>& task);
  // Runs queued tasks on the caller's thread until the deadline has passed (one at least): how
  // the work gets done where there are no threads.
  void run_here(std::chrono::steady_clock::time_point until);
  // Throws, on the caller's thread, the first exception a task threw on the background thread
  // (running out of memory): one that left that thread would end the process at once, with no
  // word of why. The owners call it where they take up or wait for work.
  void raise_failure();

 private:
  void work();

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Task>> queue_;
  bool stop_ = false;
  int max_threads_ = 0;
  int running_ = 0;  // threads started and not yet ended
  int idle_ = 0;     // of those, waiting for a task
  std::vector<std::thread> threads_;
  std::vector<std::thread::id> ended_;
  std::exception_ptr failure_;
  std::atomic<bool> failed_{false};
};

}  // namespace platform
