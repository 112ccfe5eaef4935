// What compiled C++ needs from its runtime library: the heap operators, the
// registration of static destructors (never run: a DOS program ends by
// int 21h), and the standard library's error exits, which end the program
// with a message since there are no exceptions.

#include <cstddef>
#include <new>

#include "dos/fatal.h"
#include "dos/heap.h"

namespace {
void* allocate(std::size_t bytes) {
    void* block = zv::dos::heap_allocate(bytes);
    if (block == nullptr) {
        zv::dos::fatal("Out of memory");
    }
    return block;
}
}  // namespace

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void operator delete(void* block) noexcept {
    zv::dos::heap_free(block);
}
void operator delete[](void* block) noexcept {
    zv::dos::heap_free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    zv::dos::heap_free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    zv::dos::heap_free(block);
}

extern "C" {
void* __dso_handle = nullptr;

int __cxa_atexit(void (*)(void*), void*, void*) {
    return 0;
}

[[noreturn]] void __cxa_pure_virtual() {
    zv::dos::fatal("Pure virtual call");
}

[[noreturn]] void abort() {
    zv::dos::fatal("Abnormal program end");
}
}

namespace std {
[[noreturn]] void __throw_bad_alloc() {
    zv::dos::fatal("Out of memory");
}
[[noreturn]] void __throw_bad_array_new_length() {
    zv::dos::fatal("Out of memory");
}
[[noreturn]] void __throw_length_error(const char* what) {
    zv::dos::fatal(what);
}
[[noreturn]] void __throw_logic_error(const char* what) {
    zv::dos::fatal(what);
}
[[noreturn]] void __throw_out_of_range(const char* what) {
    zv::dos::fatal(what);
}
[[noreturn]] void __throw_out_of_range_fmt(const char* what, ...) {
    zv::dos::fatal(what);
}
[[noreturn]] void __throw_invalid_argument(const char* what) {
    zv::dos::fatal(what);
}
}  // namespace std
