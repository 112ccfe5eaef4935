#include "pc/failure_mapping.h"

#include "platform/failure.h"

namespace zv::pc {

int failure_for(DosError error, OperationKind kind) {
    const bool directory = kind == OperationKind::directory;
    switch (error) {
        case DosError::file_not_found:
        case DosError::no_more_files:
            return directory ? failure::path_not_found : failure::file_not_found;
        case DosError::path_not_found:
            return failure::path_not_found;
        case DosError::too_many_open_files:
            return failure::too_many_files;
        case DosError::access_denied:
        case DosError::write_protected:
            return directory ? failure::path_file_access_error : failure::permission_denied;
        case DosError::invalid_handle:
            return failure::bad_file_number;
        case DosError::invalid_drive:
            return failure::device_unavailable;
        case DosError::disk_full:
            return failure::disk_full;
        case DosError::file_exists:
            return directory ? failure::path_file_access_error : failure::file_already_exists;
        default:
            return failure::path_file_access_error;
    }
}

}  // namespace zv::pc
