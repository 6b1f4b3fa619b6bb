// The background thread and its queue of tasks.
#include "platform/background.hpp"

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/system.hpp"

namespace platform {

bool Task::claim() {
  std::lock_guard lock(m);
  if (started) return false;
  started = true;
  return true;
}

void Task::run_claimed() {
  std::exception_ptr failed;
  try {
    run();
  } catch (...) {
    failed = std::current_exception();
  }
  {
    std::lock_guard lock(m);
    done = true;  // so that no one waits for it for good
  }
  cv.notify_all();
  if (failed) std::rethrow_exception(failed);
}

void Task::wait_done() {
  std::unique_lock lock(m);
  cv.wait(lock, [this] { return done; });
}

int background_threads() {
  // A WebAssembly page has no threads unless the server sends headers that allow shared memory.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  return 1;
#endif
}

Background::Background(int threads) : max_threads_(std::max(0, threads)) {
  // Decoded images are large and short-lived: taken straight from the system and given back
  // when freed, they leave no holes in the heaps.
  map_large_blocks_from(256 * 1024);
}

Background::~Background() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
    queue_.clear();
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void Background::submit(std::shared_ptr<Task> task, bool first) {
  std::lock_guard lock(m_);
  if (first)
    queue_.push_front(std::move(task));
  else
    queue_.push_back(std::move(task));
  if (idle_ < static_cast<int>(queue_.size()) && running_ < max_threads_) {
    // Threads that have ended are joined here, so their handles do not pile up.
    for (auto it = threads_.begin(); it != threads_.end();) {
      if (std::find(ended_.begin(), ended_.end(), it->get_id()) != ended_.end()) {
        it->join();
        it = threads_.erase(it);
      } else {
        ++it;
      }
    }
    ended_.clear();
    ++running_;
    try {
      threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // No thread to be had (its stack is memory too). Those running go on with the queue; with
      // none at all the queue would only be served when its owner waits, so the game ends as out
      // of memory, as it would on any other allocation that failed.
      if (--running_ == 0) throw std::bad_alloc();
    }
    // Room for every thread's id, so that a thread that ends never allocates to say so.
    ended_.reserve(threads_.size());
  }
  cv_.notify_one();
}

bool Background::withdraw(const std::shared_ptr<Task>& task) {
  std::lock_guard lock(m_);
  const auto it = std::find(queue_.begin(), queue_.end(), task);
  if (it == queue_.end()) return false;
  queue_.erase(it);
  return true;
}

void Background::finish(const std::shared_ptr<Task>& task) {
  withdraw(task);
  if (task->claim()) task->run_claimed();
  task->wait_done();
}

void Background::raise_failure() {
  if (!failed_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(m_);
  std::rethrow_exception(failure_);
}

void Background::run_here(std::chrono::steady_clock::time_point until) {
  for (bool first = true; first || std::chrono::steady_clock::now() < until; first = false) {
    std::shared_ptr<Task> task;
    {
      std::lock_guard lock(m_);
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    if (task->claim()) task->run_claimed();
  }
}

void Background::work() {
  for (;;) {
    std::shared_ptr<Task> task;
    {
      std::unique_lock lock(m_);
      while (!stop_ && queue_.empty()) {
        ++idle_;
        const bool more =
            cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_ || !queue_.empty(); });
        --idle_;
        if (!more) {
          const bool last = --running_ == 0;
          // All done: give back what the large intermediates left in the threads' heaps. Said to
          // have ended only after, since a submit joins the threads that have.
          if (last) {
            lock.unlock();
            trim_heap();
            lock.lock();
          }
          ended_.push_back(std::this_thread::get_id());
          return;
        }
      }
      if (stop_) {
        --running_;
        return;
      }
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // A task that its owner took over meanwhile is already being run there.
    if (!task->claim()) continue;
    try {
      task->run_claimed();
    } catch (...) {
      // Kept for the owner's thread, which raises it where it next takes up or waits for work.
      std::lock_guard lock(m_);
      if (!failure_) failure_ = std::current_exception();
      failed_.store(true, std::memory_order_release);
    }
  }
}

}  // namespace platform
