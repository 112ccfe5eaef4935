#pragma once
// The failure number of a DOS error, by the one table both PCs share
// (platform/dos_error_failure.h), for a file or a directory operation.

#include <cstdint>

#include "pc/drives/error.h"
#include "platform/dos_error_failure.h"

namespace zv::pc {

enum class OperationKind { file, directory };

inline int failure_for(DosError error, OperationKind kind = OperationKind::file) {
    return failure_for_dos_error(static_cast<std::uint16_t>(error),
                                 kind == OperationKind::directory);
}

}  // namespace zv::pc
