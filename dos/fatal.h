#pragma once
// The end of a program that the runtime cannot carry on: a one-line message
// on the console, then exit code 1.

namespace zv::dos {

[[noreturn]] void fatal(const char* message);

}  // namespace zv::dos
