// The raw PC, the scratch area and the failure trap of the real PC.

#include "dos/dos_platform.h"

#include "dos/heap.h"
#include "dos/real_mode.h"
#include "platform/dos_error_failure.h"
#include "platform/text.h"

extern "C" void dos_critical_error();

namespace zv::dos {

DosPlatform::DosPlatform() {
    Registers vector;
    // 2524h sets the critical-error vector from DS:DX. DS is loaded from CS because the handler is
    // code, so the data segment would be wrong here.
    vector.ax = 0x2524;
    vector.dx = near(reinterpret_cast<const void*>(&dos_critical_error));
    asm("movw %%cs, %0" : "=r"(vector.ds));
    dos_interrupt(0x21, &vector);
    take_bios_cursor();
    const Registers shape = software_interrupt(0x10, 0x0300);
    // Bit 2000h marks a hidden cursor, whose shape is not worth keeping. In that case the default
    // 0607h stays, or 0B0Ch replaces it on a monochrome screen.
    if ((shape.cx & 0x2000) == 0) {
        cursor_shape_ = shape.cx;
    } else if (video_segment() == mono_video_segment) {
        cursor_shape_ = 0x0B0C;
    }
}

void DosPlatform::run(void (*program)(Platform&)) {
    // The save returns 0 the first time and something else when dos_trap_jump() comes back to it.
    // As run() never returns, the saved frame stays valid for every later jump, even one made by
    // the handler.
    if (dos_trap_save(jump_) == 0) {
        program(*this);
        end_program();
    }
    // A failure with the trap armed: its frames are gone, and what only they
    // held goes with them.
    heap_release_unreachable();
    handler_(context_);
    end_program();
}

void DosPlatform::interrupt(std::uint8_t number, Registers& registers) {
    dos_interrupt(number, &registers);
}

std::uint8_t DosPlatform::peek(FarAddress address) {
    return dos_peek(address.segment, address.offset);
}

void DosPlatform::poke(FarAddress address, std::uint8_t value) {
    dos_poke(address.segment, address.offset, value);
}

FarAddress DosPlatform::scratch() {
    return FarAddress{data_segment(), near(scratch_)};
}

Registers DosPlatform::dos(Registers registers) {
    // Zero stands for "not set", so a call through here cannot address segment 0.
    if (registers.ds == 0) {
        registers.ds = data_segment();
    }
    if (registers.es == 0) {
        registers.es = data_segment();
    }
    dos_interrupt(0x21, &registers);
    return registers;
}

Registers DosPlatform::dos(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx,
                           std::uint16_t di) {
    return software_interrupt(0x21, ax, bx, cx, dx, di);
}

Registers software_interrupt(std::uint8_t number, std::uint16_t ax, std::uint16_t bx,
                             std::uint16_t cx, std::uint16_t dx, std::uint16_t di) {
    Registers registers;
    registers.ax = ax;
    registers.bx = bx;
    registers.cx = cx;
    registers.dx = dx;
    registers.di = di;
    registers.ds = registers.es = data_segment();
    dos_interrupt(number, &registers);
    return registers;
}

std::uint16_t DosPlatform::dos_or_fail(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx,
                                       std::uint16_t dx, bool directory) {
    const Registers result = dos(ax, bx, cx, dx);
    check(result, directory);
    return result.ax;
}

void DosPlatform::check(const Registers& result, bool directory) {
    if (result.carry()) {
        raise_failure(failure_for_dos_error(result.ax, directory));
    }
}

void DosPlatform::arm_trap(TrapHandler handler, void* context) {
    handler_ = handler;
    context_ = context;
}

void DosPlatform::disarm_trap() {
    handler_ = nullptr;
    context_ = nullptr;
}

Platform::Trap DosPlatform::armed_trap() {
    return {handler_, context_};
}

void DosPlatform::set_location(std::int32_t location) {
    location_ = location;
}

FailureRecord DosPlatform::last_failure() {
    return last_;
}

void DosPlatform::do_raise_failure(int code) {
    // The record is stored before the jump, so the handler can read it through last_failure().
    last_ = FailureRecord{static_cast<std::int16_t>(code), location_};
    if (handler_ != nullptr) {
        // The jump runs no destructors in the frames it abandons, which is why run() then sweeps
        // the heap.
        dos_trap_jump(jump_);
    }
    std::string report = std::string(failure_message(code)) + " (" + decimal(code) + ")";
    // Location 0 means that none was set. Code 64 at location 120 ends the report with "(64) at
    // 120".
    if (location_ != 0) {
        report += " at " + decimal(location_);
    }
    print_line(report);
    end_program();
}

}  // namespace zv::dos
