#pragma once

#include "platform/platform.h"

namespace zv::zorvant {

// The program's main routine: one run on the given PC.
void zorvant_main(Platform& platform);

}  // namespace zv::zorvant
