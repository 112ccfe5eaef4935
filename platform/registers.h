/*
 * Carries register values into a software interrupt and its results back in the same block. The
 * byte accessors cut their halves out of the 16-bit fields instead of storing them, so AX cannot
 * disagree with AL and AH.
 */
#pragma once
// The register block of a software-interrupt call, as a DOS program sees it.

#include <cstdint>

namespace zv {

struct Registers {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    std::uint16_t bp = 0;
    std::uint16_t si = 0;
    std::uint16_t di = 0;
    std::uint16_t flags = 0;
    std::uint16_t ds = 0;
    std::uint16_t es = 0;

    static constexpr std::uint16_t carry_flag = 0x0001;

    std::uint8_t al() const { return static_cast<std::uint8_t>(ax & 0xFF); }
    std::uint8_t ah() const { return static_cast<std::uint8_t>(ax >> 8); }
    std::uint8_t bl() const { return static_cast<std::uint8_t>(bx & 0xFF); }
    std::uint8_t bh() const { return static_cast<std::uint8_t>(bx >> 8); }
    std::uint8_t cl() const { return static_cast<std::uint8_t>(cx & 0xFF); }
    std::uint8_t ch() const { return static_cast<std::uint8_t>(cx >> 8); }
    std::uint8_t dl() const { return static_cast<std::uint8_t>(dx & 0xFF); }
    std::uint8_t dh() const { return static_cast<std::uint8_t>(dx >> 8); }

    void set_al(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0xFF00) | v); }
    // Keeps the low half: with ax at 0x1234, set_ah(0x4C) gives 0x4C34.
    void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FF) | (v << 8)); }
    void set_dl(std::uint8_t v) { dx = static_cast<std::uint16_t>((dx & 0xFF00) | v); }

    bool carry() const { return (flags & carry_flag) != 0; }
    // Changes bit 0 alone, so the other flags survive; carry() reads the same bit.
    void set_carry(bool on) {
        flags = static_cast<std::uint16_t>(on ? (flags | carry_flag) : (flags & ~carry_flag));
    }
};

}  // namespace zv
