#pragma once
// The texts by which this PC's DOS names itself and its disks: VER, VOL and
// the header of DIR take them from here.

#include <string>

namespace zv::pc {

// "Zorpc DOS Version 6.22"
std::string version_line();
// " Volume in drive C has no label"
std::string volume_label_line(char drive_letter);
// " Volume Serial Number is 1A2B-3C4D"
std::string volume_serial_line();

}  // namespace zv::pc
