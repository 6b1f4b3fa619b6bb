// What the platform layer asks of the operating system beyond SDL: the program's name, the
// environment, the cores, the heap, paging, precise sleep and the console.
//
// Each call does on every system what it can and nothing where there is nothing to do, so that
// the rest of the platform layer has no system of its own to test for.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// The name the program was started by, without its folder (and without ".exe"), for messages.
const char* program_name();

// Sets an environment variable of this process, unless it is set already.
void set_environment_default(const char* name, const char* value);

// Cores this process may run on (taskset and containers narrow them); at least 1.
unsigned usable_cores();

// Blocks from this size up are taken straight from the system and given back when freed, so that
// large short-lived images leave no holes in the heap (glibc would otherwise raise this threshold
// as such blocks are freed, and serve the next ones from the heap). Where the system's heap
// already does so, nothing.
void map_large_blocks_from(std::size_t bytes);

// Gives the heap's free memory back to the system.
void trim_heap();

// Hands the pages that hold bytes back to the system where that loses nothing: the embedded
// bundles' pages are clean pages of the executable, read again from its file (or the system's
// cache of it) if ever touched. Any other memory (a test's bundle on the heap) keeps what it holds.
// For bytes read, and not soon to be read again.
void page_out(std::span<const std::uint8_t> bytes);

// Sleeps for about that long, to within a fraction of a millisecond where the system allows:
// the frame pacing sleeps to a quarter of a millisecond before each frame is due.
void sleep_for_microseconds(std::int64_t microseconds);

// A program started from a console prints there even when it is built as a windowed program,
// which Windows otherwise starts with no standard output at all. Output already redirected to a
// file or a pipe stays where it goes. Elsewhere, nothing.
void use_parent_console();

}  // namespace platform
