#pragma once
// Opening a host path that must stay beneath a drive's folder, whatever a
// host process does to the folders meanwhile: the kernel resolves it with
// RESOLVE_BENEATH where it can; else we walk it one name at a time, read
// each symlink ourselves and never let the kernel follow one. Either way a
// symlink that stays inside works and one that leads out fails as if
// absent. An absolute symlink counts as inside when it names
// the drive's folder by its canonical path.

#include <optional>
#include <string>
#include <vector>

#include "pc/drives/unique_fd.h"

namespace zv::pc {

// Host names below the drive's folder, outermost first; empty: the folder.
using HostRoute = std::vector<std::string>;

// Opens a route beneath the folder `root` with open(2) flags (O_CLOEXEC is
// added); invalid with errno set when it cannot, EXDEV for a way out.
UniqueFd open_beneath(int root, const HostRoute& route, int flags);

// The canonical host path the kernel knows for a descriptor.
std::optional<std::string> path_of(int fd);

// Whether the kernel's resolution is used: on until the kernel lacks it
// (ENOSYS) or refuses it (EPERM); tests turn it off to try the walk.
bool kernel_beneath();
void use_kernel_beneath(bool use);

}  // namespace zv::pc
