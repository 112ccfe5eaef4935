#include "pc/shell/system_texts.h"

namespace zv::pc {

std::string version_line() {
    return "Zorpc DOS Version 6.22";
}

std::string volume_label_line(char drive_letter) {
    return std::string(" Volume in drive ") + drive_letter + " has no label";
}

std::string volume_serial_line() {
    return " Volume Serial Number is 1A2B-3C4D";
}

}  // namespace zv::pc
