#pragma once

namespace zv::pc {

struct SoundEvent {
    enum class Kind { beep, tone };
    Kind kind = Kind::beep;
    int hertz = 0;
    int ticks = 0;
    bool operator==(const SoundEvent&) const = default;
};

}  // namespace zv::pc
