/*
 * Maps a DOS error code to a failure number with one switch; the directory flag decides only where
 * a file and a directory operation raise different numbers. It keeps no state and raises nothing
 * itself: the caller gets the number back.
 */
#include "platform/dos_error_failure.h"

#include "platform/failure.h"

namespace zv {

int failure_for_dos_error(std::uint16_t error, bool directory) {
    switch (error) {
        case 2:   // file not found
        case 18:  // no more files
            return directory ? failure::path_not_found : failure::file_not_found;
        case 3:
            return failure::path_not_found;
        case 4:
            return failure::too_many_files;
        case 5:   // access denied
        case 19:  // write protected
            return directory ? failure::path_file_access_error : failure::permission_denied;
        case 6:
            return failure::bad_file_number;
        case 8:
            return failure::out_of_memory;
        case 15:
            return failure::device_unavailable;
        case 39:
            return failure::disk_full;
        case 80:
            return directory ? failure::path_file_access_error : failure::file_already_exists;
        // Codes 16 and 17 land here, and so does 0, so ask only after DOS has reported an error.
        default:
            return failure::path_file_access_error;
    }
}

}  // namespace zv
