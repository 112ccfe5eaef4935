#pragma once
// The DOS kernel's file side: drives A-Z mapped to host folders, DOS path
// rules, 8.3 names, handles, find, and the confinement of every path to its
// drive's folder. Knows nothing of memory, screens or programs.
//
// Paths are DOS paths as a program writes them: an optional drive letter and
// colon, "\" separated components (a "/" is also taken as a separator, as DOS
// does), "." and "..", relative to the drive's current directory unless they
// start with "\". Names are code page 437 on the PC and UTF-8 on the host;
// they match host names without regard to case (code page 437's case
// table); new host files and folders are named in capitals. A host name
// that is no valid 8.3 name there is seen under an alias in the NAME~1
// style, kept for the run (name_book.h). Hidden = host name
// starting with a dot. Read-only = host file without its owner's write bit
// (enforced here, also for root), or any file on a read-only drive.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/drives/error.h"
#include "pc/drives/unique_fd.h"
#include "platform/dos_attributes.h"
#include "platform/dos_date_time.h"

namespace zv::pc {

struct DriveMapping {
    std::filesystem::path host_folder;
    bool read_only = false;
    // Bytes all files on the drive may hold together; writes past it fail
    // with disk_full. None = the host's own limit.
    std::optional<std::uint64_t> size_limit;
};

namespace attribute = file_attribute;

struct FindEntry {
    std::string name;  // "NAME.EXT" or "NAME", capitals, as DOS shows it
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;  // 4,294,967,295 for a host file of 4 GiB or more
    DosDateTime modified;
};

enum class OpenMode { read, write, read_write };
enum class SeekFrom { start, current, end };

// An absolute DOS path after parsing: drive 0 = A, components in capitals.
struct DosPath {
    int drive = 0;
    std::vector<std::string> components;
    std::string text() const;  // "C:\ZORVANT\GO.BAT"; "C:\" for a root
};

class DosFileSystem {
  public:
    DosFileSystem();
    ~DosFileSystem();
    DosFileSystem(const DosFileSystem&) = delete;
    DosFileSystem& operator=(const DosFileSystem&) = delete;

    // Grows with every call that may change a file, a folder, the drives or
    // the open handles: while it stands still, what was read still holds
    // as far as DOS is concerned.
    std::uint64_t change_count() const;

    // ---- Drives ----
    // The folder is held from now on: whatever becomes of its name, the
    // drive stays in the folder it was given. 0 = A.
    void map_drive(int drive, DriveMapping mapping);
    void unmap_drive(int drive);
    bool drive_present(int drive) const;
    bool drive_read_only(int drive) const;
    int current_drive() const;         // 0 = A
    DosError select_drive(int drive);  // invalid_drive when absent
    // The current directory of a drive below its root, without drive or
    // leading backslash: "" at the root, "ZORVANT\GAMES" below it.
    DosResult<std::string> current_directory(int drive) const;
    DosError change_directory(std::string_view path);
    // Free bytes on a drive under its size limit (or a large number).
    std::uint64_t free_bytes(int drive) const;

    // ---- Paths ----
    // Parses and normalises without touching the disk; invalid names give
    // path_not_found (or file_not_found for a bad last component).
    DosResult<DosPath> parse(std::string_view path) const;
    // An O_PATH descriptor of an existing file or folder, reached beneath
    // its drive's folder: what a host program is started from (execveat)
    // and in (fchdir), so that no race can choose another. Errors as DOS
    // gives them; file_not_found for a device.
    DosResult<UniqueFd> open_entry(std::string_view path) const;
    // The host path of an existing file or folder, inside its drive's folder
    // when it was resolved; for showing and comparing, not for opening.
    DosResult<std::filesystem::path> host_path(std::string_view path) const;
    // The host name that the last component of an existing path stands for
    // in its folder (a root has none: path_not_found).
    DosResult<std::string> host_name(std::string_view path) const;
    // True when the last component names a DOS device (NUL, CON, PRN, AUX,
    // COM1-4, LPT1-3, CLOCK$), with any extension.
    static bool is_device_name(std::string_view component);

    // ---- Files (handles as DOS numbers them, 5 and up) ----
    DosResult<int> open(std::string_view path, OpenMode mode);
    DosResult<int> create(std::string_view path);  // new, or emptied
    DosResult<std::string> read(int handle, std::size_t count);
    // Writes all or fails: disk_full when the drive's limit would be passed
    // (nothing written then), access_denied for a read-only handle.
    DosError write(int handle, std::string_view bytes);
    // The new position, 4,294,967,295 at most as DOS can hold it.
    DosResult<std::uint32_t> seek(int handle, std::int64_t offset, SeekFrom from);
    DosError close(int handle);
    void close_all();
    bool handle_open(int handle) const;

    // ---- Directory entries ----
    DosError remove(std::string_view path);  // one file, no wildcards
    DosError rename(std::string_view from, std::string_view to);
    DosError make_directory(std::string_view path);
    DosError remove_directory(std::string_view path);
    DosResult<std::uint8_t> attributes(std::string_view path) const;
    // Every entry matching a pattern that may hold * and ? in its last
    // component, in directory order (host names sorted), filtered by the
    // attribute rule of find-first: normal files always, hidden, system and
    // directory entries only when their bits are asked for. No match gives
    // no_more_files (DOS 18) when the folder exists, path_not_found when not.
    DosResult<std::vector<FindEntry>> find(std::string_view pattern, std::uint8_t attributes) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv::pc
