#include "pc/shell/screen.h"

#include "pc/machine/machine.h"

namespace zv::pc {

void write_to_screen(Machine& machine, std::string_view text) {
    std::size_t bell = text.find('\a');
    while (bell != std::string_view::npos) {
        machine.print(text.substr(0, bell));
        machine.beep();
        text.remove_prefix(bell + 1);
        bell = text.find('\a');
    }
    machine.print(text);
}

}  // namespace zv::pc
