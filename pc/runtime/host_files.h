#pragma once
// Host files for the machine's own use: temporary folders (tests, and the
// C: of a headless run), reading and writing whole files.

#include <filesystem>
#include <string>
#include <string_view>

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
// Writes a whole host file anew; throws std::runtime_error naming the file
// when it cannot.
void write_host_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace zv::pc
