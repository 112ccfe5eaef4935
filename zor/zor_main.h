#pragma once

#include "platform/platform.h"

namespace zv::zor {

// The program's main routine: one run on the given PC.
void zor_main(Platform& platform);

}  // namespace zv::zor
