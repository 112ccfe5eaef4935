// operator new and delete of this test program, counting what is held. Each
// block carries its size in front of it.

#include "allocation_probe.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t header = alignof(std::max_align_t);

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> mark{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> limit{SIZE_MAX};
std::atomic<std::size_t> allocations{0};

void* counted_new(std::size_t size) noexcept {
    if (size > limit.load() || held.load() > limit.load() - size) {
        return nullptr;
    }
    void* block = std::malloc(size + header);
    if (block == nullptr) {
        return nullptr;
    }
    *static_cast<std::size_t*>(block) = size;
    ++allocations;
    const std::size_t now = held += size;
    std::size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return static_cast<char*>(block) + header;
}

void counted_delete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    char* block = static_cast<char*>(pointer) - header;
    held -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void* counted_new_or_throw(std::size_t size) {
    void* pointer = counted_new(size);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    return pointer;
}

}  // namespace

void* operator new(std::size_t size) {
    return counted_new_or_throw(size);
}
void* operator new[](std::size_t size) {
    return counted_new_or_throw(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted_new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted_new(size);
}
void operator delete(void* pointer) noexcept {
    counted_delete(pointer);
}
void operator delete[](void* pointer) noexcept {
    counted_delete(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    counted_delete(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    counted_delete(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    counted_delete(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    counted_delete(pointer);
}

namespace zv::pc::test {

void mark_allocations() {
    mark = held.load();
    peak = held.load();
    allocations = 0;
}

std::size_t peak_since_mark() {
    return peak.load() - mark.load();
}

AllocationLimit::AllocationLimit(std::size_t bytes) {
    limit = held.load() + bytes;
}

AllocationLimit::~AllocationLimit() {
    limit = SIZE_MAX;
}

std::size_t allocations_since_mark() {
    return allocations.load();
}

}  // namespace zv::pc::test
