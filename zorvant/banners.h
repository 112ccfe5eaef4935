#pragma once
// The banners at the top of the tool's screens. Each clears the screen first
// and leaves the colours at (7, 0).

#include "platform/platform.h"

namespace zv::zorvant {

// The title box and the info line: the cursor ends on row 6, column 1.
void show_title_banner(Platform& pc);
// WARNING / PROBLEM ENCOUNTERED on rows 1 to 7: the cursor ends on row 8.
void show_warning_banner(Platform& pc);
// ZORVANT IS WORKING on rows 1 to 3, a blank row 4: the cursor ends on row 5.
void show_working_banner(Platform& pc);

}  // namespace zv::zorvant
