/*
 * Recognises a DOS program by its first two bytes, or a headerless one by its name.
 */
#include "pc/machine/dos_executable.h"

#include "platform/text.h"

namespace zv::pc {

bool is_dos_executable(std::string_view dos_name, std::string_view head) {
    return head.starts_with("MZ") || head.starts_with("ZM") ||
           (!head.empty() && to_upper(dos_name).ends_with(".COM"));
}

}  // namespace zv::pc
