#include "common/file_exists.h"

#include <cstdint>

namespace zv {
namespace {

// The find record first, the name behind it, in the scratch area.
constexpr std::uint16_t name_offset = 64;
constexpr std::uint16_t name_capacity = 256;

void set_dta(Platform& pc, FarAddress address) {
    Registers registers;
    registers.set_ah(0x1A);
    registers.ds = address.segment;
    registers.dx = address.offset;
    pc.interrupt(0x21, registers);
}

}  // namespace

bool file_exists(Platform& pc, std::string_view path) {
    // No DOS path is this long; a name that does not fit matches nothing.
    if (path.size() >= name_capacity) {
        return false;
    }
    Registers saved;
    saved.set_ah(0x2F);
    pc.interrupt(0x21, saved);

    const FarAddress record = pc.scratch();
    const FarAddress name = record.plus(name_offset);
    for (std::uint16_t i = 0; i < path.size(); ++i) {
        pc.poke(name.plus(i), static_cast<std::uint8_t>(path[i]));
    }
    pc.poke(name.plus(static_cast<std::uint16_t>(path.size())), 0);

    set_dta(pc, record);
    Registers find;
    find.set_ah(0x4E);
    find.cx = 0;
    find.ds = name.segment;
    find.dx = name.offset;
    pc.interrupt(0x21, find);
    set_dta(pc, FarAddress{saved.es, saved.bx});
    return !find.carry();
}

}  // namespace zv
