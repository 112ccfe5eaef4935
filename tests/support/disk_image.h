#pragma once
// Drive C of DOSBox as a 1.44 MB FAT disk image, for what a mounted host
// folder cannot show there: DOS's read-only attribute. (A full image shows
// no full disk either: DOSBox 0.74 reports a write there as done.) The
// host folder stays the tests' view of the drive: it is packed into the
// image before a run (a file without the owner's write permission becomes
// read-only) and unpacked from it after (read-only files lose that
// permission again). Made with mtools.

#include <filesystem>
#include <optional>
#include <string>

namespace zv::test {

// Why disk images cannot be made here, or nothing when they can.
std::optional<std::string> disk_images_unavailable();

// False on a failure of mtools (the test has failed then).
bool pack_disk_image(const std::filesystem::path& folder, const std::filesystem::path& image);
bool unpack_disk_image(const std::filesystem::path& image, const std::filesystem::path& folder);

}  // namespace zv::test
