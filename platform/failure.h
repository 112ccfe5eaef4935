#pragma once
// The failure numbers that file, directory, device and command operations raise,
// and the record of the last failure that the trap caught.

#include <cstdint>

namespace zv {

namespace failure {
inline constexpr int out_of_memory = 7;
inline constexpr int bad_file_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;
inline constexpr int file_already_open = 55;
inline constexpr int device_io_error = 57;
inline constexpr int file_already_exists = 58;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int device_unavailable = 68;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int disk_media_error = 72;
inline constexpr int path_file_access_error = 75;
inline constexpr int path_not_found = 76;
}  // namespace failure

// The message text of a failure number, for the one-line report of an
// untrapped failure; "Unknown failure" for numbers outside the table.
const char* failure_message(int code);

struct FailureRecord {
    std::int16_t code = 0;      // 0 while no failure has been caught
    std::int32_t location = 0;  // the program step that failed, 0 when none
};

}  // namespace zv
