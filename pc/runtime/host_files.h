#pragma once
// Host files for the machine's own use: temporary folders (tests, and the
// C: of a headless run), reading and writing whole files.

#include <filesystem>
#include <string>
#include <string_view>

#include "pc/drives/unique_fd.h"

namespace zv::pc {

// A fresh folder under the system's temporary directory, removed with
// everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a host file below the folder (making its folders); returns its path.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// The whole content of a host file; empty when it cannot be read.
std::string read_host_file(const std::filesystem::path& file);
// A host file opened to be written anew (a FIFO or a device too, such as
// /dev/stdout), without waiting for anyone: a FIFO that nobody reads is
// refused at once rather than holding the open for ever. Writes block, as
// a reader takes the bytes. Throws std::runtime_error naming the file and
// why when it cannot.
UniqueFd open_output_file(const std::filesystem::path& file);
// An unnamed file in the system's temporary folder, to read and write,
// gone with its last descriptor. Throws std::runtime_error when none can be
// made.
UniqueFd unnamed_temporary_file();
// A descriptor of the same file for reading from its start, opened again
// through the one given (an O_PATH one will do; no path is walked); not
// valid when it cannot be read.
UniqueFd reopen_for_reading(int file);
// Writes the whole of file, from its start whatever its position, to out;
// false when that fails.
bool copy_whole_file(int file, int out);
// Writes a whole host file anew, opened as open_output_file opens it;
// throws std::runtime_error naming the file when it cannot.
void write_host_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace zv::pc
