// The C library's memory and string routines that the compiler and the
// standard library headers call. Their loops must stay loops: the compiler
// would otherwise turn them into calls of themselves.

#include <cstddef>

extern "C" {

// The attribute covers one function at a time, so a routine added here with a loop of its own
// needs it too.
#define ZV_PLAIN_LOOPS __attribute__((optimize("no-tree-loop-distribute-patterns")))

ZV_PLAIN_LOOPS void* memcpy(void* to, const void* from, std::size_t count) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    while (count-- != 0) {
        *out++ = *in++;
    }
    return to;
}

ZV_PLAIN_LOOPS void* memmove(void* to, const void* from, std::size_t count) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    // Going upwards is right when the target starts at or below the source or beyond its end, and
    // this relies on memcpy above copying from the lowest byte up. Moving 4 bytes from offset 0 to
    // offset 2 upwards would overwrite bytes 2 and 3 before they are read.
    if (out <= in || out >= in + count) {
        return memcpy(to, from, count);
    }
    // The test has already lowered count, so the index runs from the last byte down to 0.
    while (count-- != 0) {
        out[count] = in[count];
    }
    return to;
}

ZV_PLAIN_LOOPS void* memset(void* to, int value, std::size_t count) {
    auto* out = static_cast<unsigned char*>(to);
    while (count-- != 0) {
        *out++ = static_cast<unsigned char>(value);
    }
    return to;
}

ZV_PLAIN_LOOPS int memcmp(const void* left, const void* right, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (; count != 0; --count, ++a, ++b) {
        if (*a != *b) {
            // Bytes compare as unsigned, so 0x80 ranks above 0x7F.
            return *a < *b ? -1 : 1;
        }
    }
    return 0;
}

ZV_PLAIN_LOOPS void* memchr(const void* where, int value, std::size_t count) {
    const auto* in = static_cast<const unsigned char*>(where);
    for (; count != 0; --count, ++in) {
        // Only the low byte of value counts: -1 finds 0xFF.
        if (*in == static_cast<unsigned char>(value)) {
            return const_cast<unsigned char*>(in);
        }
    }
    return nullptr;
}

ZV_PLAIN_LOOPS std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}
}
