#pragma once
// Whether DOS find-first sees a normal file, empty files included (file_size
// reads those as missing).

#include <string_view>

#include "platform/platform.h"

namespace zv {

// True when find-first with attribute 0 matches path (wildcards allowed);
// hidden, system and directory entries do not count. The DTA in force before
// the call is in force after it.
bool file_exists(Platform& pc, std::string_view path);

}  // namespace zv
