#pragma once
// DOS error codes as int 21h returns them in AX with the carry flag set.

#include <cstdint>

namespace zv::pc {

enum class DosError : std::uint16_t {
    none = 0,
    invalid_function = 1,
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    invalid_handle = 6,
    insufficient_memory = 8,
    invalid_drive = 15,
    remove_current_directory = 16,
    not_same_device = 17,
    no_more_files = 18,
    write_protected = 19,
    disk_full = 39,
    file_exists = 80,
};

template <class T>
struct DosResult {
    T value{};
    DosError error = DosError::none;
    bool ok() const { return error == DosError::none; }
};

inline DosError dos_error_from(std::uint16_t ax) {
    return static_cast<DosError>(ax);
}

}  // namespace zv::pc
