#pragma once
// The heap in the data segment, between .bss and the stack: first fit over
// blocks in address order, free neighbours joined as they are met.

#include <cstdint>

namespace zv::dos {

// nullptr when no free block is large enough.
void* heap_allocate(std::uint32_t bytes);
// Pointers that are no block of the heap are ignored.
void heap_free(void* block);

// After a non-local jump has abandoned stack frames, the blocks that only
// they owned are garbage. Frees every block that nothing still live points
// into: no word of the written static data, of the stack above the caller's frame or
// of a block still kept. A word that merely looks like a pointer keeps its
// block, so nothing live is ever freed.
void heap_release_unreachable();

// What is in use, for the checks that nothing leaks.
std::uint32_t heap_blocks_in_use();
std::uint32_t heap_bytes_in_use();

}  // namespace zv::dos
