#pragma once
// Questions to DOS about files and drives, asked through int 21h and 11h as a
// DOS program asks them. DOS failures never raise a failure here: they give
// the neutral answer each routine names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_attributes.h"
#include "platform/platform.h"

namespace zv {

// What find-first tells of the first entry that matches name.
struct FoundEntry {
    std::uint8_t attributes = 0;
    std::int32_t size = 0;
};
// Find-first (function 4Eh) with the attribute mask given: normal files
// always match, hidden, system and directory entries only with their bit in
// the mask. Nothing when nothing matches. The DTA in force before the call
// is in force after it.
std::optional<FoundEntry> find_first_entry(Platform& platform, std::string_view name,
                                           std::uint8_t attributes);

// The size in bytes of the first normal file matching name (drive, path and
// the wildcards * and ? allowed; read-only and archived files count, hidden
// and system files, directories and volume labels do not). 0 when nothing
// matches, so an empty file reads as missing too. The DTA in force before the
// call is in force after it.
std::int32_t file_size(Platform& platform, std::string_view name);

// The answers of drive_and_directory. directory is in and out: it keeps the
// value it had when DOS refuses the current directory.
struct DriveAndDirectory {
    int count = 0;  // diskette drives, then the drives that answer up to the first that fails
    int drive = 0;  // the current drive, 1 = A
    std::string directory;  // "C:\" at a root, "C:\ZORVANT" below it
};
void drive_and_directory(Platform& platform, DriveAndDirectory& answers);

// Makes drive 1 to 26 (A to Z) the current drive; other numbers do nothing.
void select_drive(Platform& platform, int drive);

}  // namespace zv
