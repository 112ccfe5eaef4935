#pragma once

#include "platform/platform.h"

namespace zv::zorsav {

// The program's main routine: one run on the given PC.
void zorsav_main(Platform& platform);

}  // namespace zv::zorsav
