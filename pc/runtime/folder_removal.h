#pragma once
// Empties a folder through its descriptor, however deep what it holds goes
// (a host program can build any depth; no path is ever formed, so no path
// length stops it). A symlink is removed as a name, never followed; a
// folder made read-only is emptied too; what cannot be removed stays.
//
// Async-signal-safe (system calls only, everything on the stack): the exit
// actions run it in a signal handler.

namespace zv::pc {

// keep: a name directly in the folder that stays (nullptr: none).
void empty_folder(int folder, const char* keep);

}  // namespace zv::pc
