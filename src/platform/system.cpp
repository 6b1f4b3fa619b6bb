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

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>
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

#if defined(__linux__)
namespace {

// Whether the bytes lie wholly within a private mapping of a file that this process cannot write
// (the executable's read-only data, where the embedded bundles are). The mappings found so far
// are kept, since those of the executable never change.
bool in_read_only_file_mapping(std::uintptr_t begin, std::uintptr_t end) {
  static std::mutex m;
  static std::vector<std::pair<std::uintptr_t, std::uintptr_t> > found;
  std::lock_guard lock(m);
  for (const auto& [lo, hi] : found)
    if (begin >= lo && end <= hi) return true;
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return false;
  bool inside = false;
  char line[4096];
  while (!inside && std::fgets(line, sizeof line, maps)) {
    unsigned long lo = 0, hi = 0;
    char perms[8] = {};
    int path_at = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &lo, &hi, perms, &path_at) < 3 || path_at == 0)
      continue;
    const char* path = line + path_at;
    if (path[0] != '/' || perms[1] != '-' || perms[3] != 'p') continue;
    if (begin >= lo && end <= hi) {
      found.emplace_back(lo, hi);
      inside = true;
    }
  }
  std::fclose(maps);
  return inside;
}

}  // namespace
#endif

void page_out(std::span<const std::uint8_t> bytes) {
#if defined(MADV_PAGEOUT)
  if (bytes.empty()) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data()) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size() + page - 1) & ~(page - 1);
  if (end <= begin) return;
  // Pages of a read-only file mapping are only ever the file's: dropped from this process, they
  // come back from the system's cache when touched, and dropping them costs next to nothing. Any
  // other memory is paged out, a hint that never changes what memory holds (unlike
  // MADV_DONTNEED, which would empty a heap buffer): anonymous pages go to swap or stay, clean
  // file pages are reclaimed, which is slower by far and has them read from the disk again. A page
  // that another process maps too stays as well. The pages at either end, shared with the bytes
  // next door, go too: if those are still to be read, their page is simply read again.
  const bool file_only = in_read_only_file_mapping(begin, end);
  madvise(reinterpret_cast<void*>(begin), end - begin, file_only ? MADV_DONTNEED : MADV_PAGEOUT);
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
