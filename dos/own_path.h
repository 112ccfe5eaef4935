#pragma once
// The full path of the running program's file, as DOS started it (for the
// small test program that starts itself).

#include <string>

namespace zv::dos {

// The running program's path as DOS started it (after the environment).
std::string own_path();

}  // namespace zv::dos
