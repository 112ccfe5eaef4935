/*
 * Gives the fixed message text for a failure number. The texts are string literals, so the pointer
 * stays valid for the whole run and the caller must not free it.
 */
#include "platform/failure.h"

namespace zv {

const char* failure_message(int code) {
    switch (code) {
        case failure::out_of_memory:
            return "Out of memory";
        case failure::bad_file_number:
            // Number 52 speaks of a name or a number, while 64 below speaks of the name alone.
            return "Bad file name or number";
        case failure::file_not_found:
            return "File not found";
        case failure::bad_file_mode:
            return "Bad file mode";
        case failure::file_already_open:
            return "File already open";
        case failure::device_io_error:
            return "Device I/O error";
        case failure::file_already_exists:
            return "File already exists";
        case failure::disk_full:
            return "Disk full";
        case failure::input_past_end:
            return "Input past end of file";
        case failure::bad_file_name:
            return "Bad file name";
        case failure::too_many_files:
            return "Too many files";
        case failure::device_unavailable:
            return "Device unavailable";
        case failure::permission_denied:
            return "Permission denied";
        case failure::disk_not_ready:
            return "Disk not ready";
        case failure::disk_media_error:
            return "Disk-media error";
        case failure::path_file_access_error:
            return "Path/File access error";
        case failure::path_not_found:
            return "Path not found";
        // Code 0, which a record holds while nothing was caught, ends here too; the result is
        // never null and can be printed without a check.
        default:
            return "Unknown failure";
    }
}

}  // namespace zv
