#pragma once
// Entry names come from the command line and become file names in the menu
// directory: one that names a drive, a path or a wildcard would reach files
// elsewhere, and one that names a device would reach the device (DOS opens
// CON for CON.BAT, whatever the extension), so the commands treat such a
// name as no entry at all.

#include <algorithm>
#include <iterator>
#include <string_view>

namespace zv::zorvant {

inline bool is_plain_file_name(std::string_view name) {
    return name.find_first_of("\\/:*?") == std::string_view::npos;
}

// A DOS device name, with or without an extension (names are upper case).
inline bool is_device_name(std::string_view name) {
    constexpr std::string_view devices[] = {"NUL",  "CON",  "AUX",  "PRN",  "COM1", "COM2",
                                            "COM3", "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
    const std::string_view base = name.substr(0, name.find('.'));
    return std::find(std::begin(devices), std::end(devices), base) != std::end(devices);
}

}  // namespace zv::zorvant
