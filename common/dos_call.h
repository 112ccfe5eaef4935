#pragma once
// int 21h as the shared services call it, and the ASCIIZ texts DOS answers
// with in far memory.

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace zv {

// DOS function (AH) with the other registers as given; they come back as DOS
// left them.
inline Registers& dos_call(Platform& platform, std::uint8_t function, Registers& registers) {
    registers.set_ah(function);
    platform.interrupt(0x21, registers);
    return registers;
}

// The text at address up to its NUL, at most capacity bytes.
std::string far_text(Platform& platform, FarAddress address, std::uint16_t capacity);

}  // namespace zv
