#include "pc/terminal/sleep_gathering.h"

namespace zv::pc {

bool puts_off_sleep(double seconds, bool still, std::optional<double> wait_left,
                    double offer_interval) {
    if (!still || seconds >= gathered_sleep_seconds) {
        return false;
    }
    // Put off, the sleep would next come offer_interval later, longer by as
    // much: it must still end by the wait's end.
    return !wait_left || seconds + offer_interval < *wait_left;
}

}  // namespace zv::pc
