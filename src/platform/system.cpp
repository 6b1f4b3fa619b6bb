// The operating system's side of the platform layer: Windows, Linux, and plain POSIX otherwise.
#include "platform/system.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <windows.h>

#include <bit>
#include <cstdio>
#include <string>
#else
#include <unistd.h>
#endif

#if defined(__linux__)
#include <errno.h>
#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#endif

namespace platform {

#if defined(_WIN32)

const char* program_name() {
  static const std::string name = [] {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n > 0 && n < MAX_PATH ? n : 0);
    s.erase(0, s.find_last_of("\\/") + 1);
    if (s.size() > 4 && _stricmp(s.c_str() + s.size() - 4, ".exe") == 0) s.resize(s.size() - 4);
    return s.empty() ? std::string("quendrabel") : s;
  }();
  return name.c_str();
}

void set_environment_default(const char* name, const char* value) {
  if (!std::getenv(name)) _putenv_s(name, value);
}

unsigned usable_cores() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
    return static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(process)));
  return std::max(1u, std::thread::hardware_concurrency());
}

// The Windows heap takes blocks of this size from the system itself, and gives them back.
void map_large_blocks_from(std::size_t) {}

void trim_heap() {
  _heapmin();
}

void page_out(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  // Unlocking pages that were never locked takes them out of the working set, without changing
  // what they hold: the executable's pages are read again from its file if touched.
  VirtualUnlock(const_cast<std::uint8_t*>(bytes.data()), bytes.size());
}

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// A timer that wakes within a fraction of a millisecond (Windows 10 from 1803 on), where Sleep
// keeps to the system's timer period of a millisecond at best (SDL asks for one).
HANDLE precise_timer() {
  thread_local const HANDLE timer = CreateWaitableTimerExW(
      nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_MODIFY_STATE | SYNCHRONIZE);
  return timer;
}

}  // namespace

void sleep_for_microseconds(std::int64_t microseconds) {
  if (microseconds <= 0) return;
  if (const HANDLE timer = precise_timer()) {
    LARGE_INTEGER due;
    due.QuadPart = -microseconds * 10;  // relative, in 100 ns units
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      WaitForSingleObject(timer, INFINITE);
      return;
    }
  }
  Sleep(static_cast<DWORD>(microseconds / 1000));
}

namespace {

// Whether a standard handle already leads somewhere: a file, a pipe or a console.
bool leads_somewhere(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void use_parent_console() {
  const bool out = leads_somewhere(STD_OUTPUT_HANDLE), err = leads_somewhere(STD_ERROR_HANDLE);
  if (out && err) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from Explorer: no console
  if (!out && std::freopen("CONOUT$", "w", stdout)) std::setvbuf(stdout, nullptr, _IOLBF, 4096);
  if (!err && std::freopen("CONOUT$", "w", stderr)) std::setvbuf(stderr, nullptr, _IONBF, 0);
}

#else

const char* program_name() {
#if defined(__GLIBC__)
  return program_invocation_short_name;
#else
  return "quendrabel";
#endif
}

void set_environment_default(const char* name, const char* value) {
  setenv(name, value, 0);
}

unsigned usable_cores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

void map_large_blocks_from(std::size_t bytes) {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
#else
  (void)bytes;
#endif
}

void trim_heap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void page_out(std::span<const std::uint8_t> bytes) {
#if defined(MADV_PAGEOUT)
  if (bytes.empty()) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data()) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size() + page - 1) & ~(page - 1);
  // Paging out is a hint that never changes what memory holds (unlike MADV_DONTNEED, which would
  // empty a heap buffer): anonymous pages go to swap or stay, clean file pages are dropped. A page
  // that another process maps too stays as well. The pages at either end, shared with the bytes
  // next door, go too: if those are still to be read, their page is simply read again.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_PAGEOUT);
#else
  (void)bytes;
#endif
}

void sleep_for_microseconds(std::int64_t microseconds) {
  if (microseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void use_parent_console() {}

#endif

}  // namespace platform
