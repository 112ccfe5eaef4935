/*
 * Completes a program name with .EXE, seeking a dot only after the last backslash, slash or colon:
 * C:\A.B\PLAY becomes C:\A.B\PLAY.EXE.
 */
#include "platform/exe_extension.h"

namespace zv {

std::string with_exe_extension(std::string_view program) {
    const std::size_t name_start = program.find_last_of("\\/:");
    const std::string_view name =
        name_start == std::string_view::npos ? program : program.substr(name_start + 1);
    std::string path(program);
    if (name.find('.') == std::string_view::npos) {
        path += ".EXE";
    }
    return path;
}

}  // namespace zv
