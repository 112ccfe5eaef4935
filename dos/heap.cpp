/*
 * Hands out memory from one fixed region and can sweep it like a garbage collector. The region is
 * a chain of blocks without gaps, so each walk steps by block_size() from heap_begin() to
 * heap_limit(). A bitmap of block starts lets any word be traced to the block it points into. The
 * first allocation lays out the region; joining free neighbours is also left to allocation. The
 * sweep marks blocks reached from static data and the stack, follows them until nothing new turns
 * up, and releases the rest.
 */
#include "dos/heap.h"

#include "dos/real_mode.h"

namespace zv::dos {

namespace {
// A block is a 32-bit header (its size, header included, and three flags in
// the low bits) followed by its bytes; sizes and places are multiples of 8.
constexpr std::uint32_t in_use = 1;
constexpr std::uint32_t marked = 2;
constexpr std::uint32_t scanned = 4;
constexpr std::uint32_t flags = 7;
constexpr std::uint32_t header_size = 4;
constexpr std::uint32_t granule = 8;
constexpr std::uint32_t largest_heap = 0x10000;

// One bit per granule: set where a block in use starts.
std::uint8_t block_starts[largest_heap / granule / 8];
bool laid_out = false;

std::uint8_t* heap_begin() {
    return __heap_start;
}
std::uint8_t* heap_limit() {
    return heap_begin() + ((__heap_end - __heap_start) / granule) * granule;
}

std::uint32_t& header(std::uint8_t* block) {
    return *reinterpret_cast<std::uint32_t*>(block);
}
std::uint32_t block_size(std::uint8_t* block) {
    return header(block) & ~flags;
}
bool has(std::uint8_t* block, std::uint32_t flag) {
    return (header(block) & flag) != 0;
}

std::uint32_t granule_index(const std::uint8_t* block) {
    return static_cast<std::uint32_t>(block - heap_begin()) / granule;
}
void set_start(std::uint8_t* block, bool on) {
    const std::uint32_t index = granule_index(block);
    const auto bit = static_cast<std::uint8_t>(1u << (index % 8));
    if (on) {
        block_starts[index / 8] |= bit;
    } else {
        block_starts[index / 8] &= static_cast<std::uint8_t>(~bit);
    }
}
bool is_start(std::uint32_t index) {
    return (block_starts[index / 8] >> (index % 8)) & 1;
}

// Freed bytes are cleared, so that no stale pointer in them, seen again in
// a later block's unused part, keeps a dead block alive.
void release(std::uint8_t* block) {
    const std::uint32_t size = block_size(block);
    set_start(block, false);
    for (std::uint32_t i = header_size; i < size; ++i) {
        block[i] = 0;
    }
    // Storing the bare size clears all three flags at once and keeps the chain walkable.
    header(block) = size;
}

void lay_out() {
    for (std::uint8_t* byte = heap_begin(); byte < heap_limit(); ++byte) {
        *byte = 0;
    }
    // The whole region starts as one free block.
    header(heap_begin()) = static_cast<std::uint32_t>(heap_limit() - heap_begin());
    laid_out = true;
}

// The block in use that holds the address, or nullptr.
std::uint8_t* block_holding(std::uint32_t address) {
    const auto begin = reinterpret_cast<std::uint32_t>(heap_begin());
    const auto limit = reinterpret_cast<std::uint32_t>(heap_limit());
    if (address < begin || address >= limit) {
        return nullptr;
    }
    std::uint32_t index = (address - begin) / granule;
    while (!is_start(index)) {
        if (index == 0) {
            return nullptr;
        }
        // From index 40 the step gives 39, the top of a bitmap byte; if that byte is empty the
        // search jumps to 31. The test for at least 8 keeps the unsigned index from wrapping.
        --index;
        // Eight granules with no start at a time.
        while (index % 8 == 7 && block_starts[index / 8] == 0 && index >= 8) {
            index -= 8;
        }
    }
    std::uint8_t* block = heap_begin() + index * granule;
    // The nearest start below may belong to a block that ends before the address, which then lies
    // in free memory. An address inside a block counts as well as one at its start.
    return address < reinterpret_cast<std::uint32_t>(block) + block_size(block) ? block : nullptr;
}

void mark_from(const std::uint8_t* from, const std::uint8_t* to) {
    // Words overlap in steps of two bytes, so pointers that are only 2-byte aligned are seen too.
    for (const std::uint8_t* word = from; word + 4 <= to; word += 2) {
        std::uint8_t* block = block_holding(*reinterpret_cast<const std::uint32_t*>(word));
        if (block != nullptr) {
            header(block) |= marked;
        }
    }
}
}  // namespace

void* heap_allocate(std::uint32_t bytes) {
    if (!laid_out) {
        lay_out();
    }
    // Rounds header and bytes up to whole granules: 12 bytes need 16, 13 need 24, and 0 still gets
    // a block of 8. A request near 4 GiB wraps to a small number, which the next test catches.
    const std::uint32_t needed = (bytes + header_size + granule - 1) / granule * granule;
    if (needed < bytes) {
        return nullptr;
    }
    std::uint8_t* const limit = heap_limit();
    for (std::uint8_t* block = heap_begin(); block < limit; block += block_size(block)) {
        if (has(block, in_use)) {
            continue;
        }
        std::uint32_t size = block_size(block);
        while (block + size < limit && !has(block + size, in_use)) {
            size += block_size(block + size);
        }
        // The joined size is stored even when it is too small, so later walks pass the run in one
        // step.
        header(block) = size;
        if (size < needed) {
            continue;
        }
        // Both sizes are multiples of 8, so what is left over is either nothing or enough for a
        // free block with its header.
        if (size - needed >= granule) {
            header(block + needed) = size - needed;
            size = needed;
        }
        header(block) = size | in_use;
        set_start(block, true);
        return block + header_size;
    }
    return nullptr;
}

void heap_free(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    std::uint8_t* block = static_cast<std::uint8_t*>(pointer) - header_size;
    // Only an address whose start bit is set passes, so a second free of the same block or a
    // pointer into its middle changes nothing.
    if (block_holding(reinterpret_cast<std::uint32_t>(block)) != block) {
        return;
    }
    release(block);
}

void heap_release_unreachable() {
    if (!laid_out) {
        return;
    }
    mark_from(__writable_start, __bss_end);
    mark_from(reinterpret_cast<const std::uint8_t*>(stack_pointer()), __stack_top);
    std::uint8_t* const limit = heap_limit();
    bool more = true;
    // A scan may mark a block at a lower address, which this pass has already left behind, so
    // passes repeat until one finds nothing to scan. The scanned flag has each block read once,
    // which also ends cycles of blocks pointing at each other.
    while (more) {
        more = false;
        for (std::uint8_t* block = heap_begin(); block < limit; block += block_size(block)) {
            if (has(block, marked) && !has(block, scanned)) {
                header(block) |= scanned;
                mark_from(block + header_size, block + block_size(block));
                more = true;
            }
        }
    }
    for (std::uint8_t* block = heap_begin(); block < limit; block += block_size(block)) {
        if (has(block, in_use) && !has(block, marked)) {
            release(block);
        } else {
            // Survivors lose both flags, so the next sweep starts with no marks. Free blocks also
            // come this way and are unchanged.
            header(block) &= ~(marked | scanned);
        }
    }
}

std::uint32_t heap_blocks_in_use() {
    std::uint32_t count = 0;
    if (laid_out) {
        for (std::uint8_t* block = heap_begin(); block < heap_limit(); block += block_size(block)) {
            count += has(block, in_use) ? 1 : 0;
        }
    }
    return count;
}

std::uint32_t heap_bytes_in_use() {
    std::uint32_t bytes = 0;
    if (laid_out) {
        for (std::uint8_t* block = heap_begin(); block < heap_limit(); block += block_size(block)) {
            // Counts headers and rounding too, so a request for 13 bytes adds 24.
            bytes += has(block, in_use) ? block_size(block) : 0;
        }
    }
    return bytes;
}

}  // namespace zv::dos
