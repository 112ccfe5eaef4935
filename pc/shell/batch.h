#pragma once
// A running batch file. Each line is read afresh from the file at the
// position reached so far, as DOS does, so a batch file that is rewritten
// while it runs goes on from the same byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::pc {

class DosFileSystem;

class BatchFile {
  public:
    // parameters[0] is the batch name as typed (%0), then %1, %2, ...
    BatchFile(std::string path, std::vector<std::string> parameters);

    enum class Read { line, end, missing };
    // The next line without its line end. A Ctrl+Z ends the file; "missing"
    // when the file can no longer be opened.
    Read next_line(DosFileSystem& files, std::string& line);
    // GOTO: goes on after the line ":label" (compared without regard to case,
    // up to 8 characters); false when no line has it.
    bool go_to(DosFileSystem& files, std::string_view label);
    // SHIFT: %1 becomes %0, and so on.
    void shift();

    const std::vector<std::string>& parameters() const { return parameters_; }

  private:
    std::string path_;
    std::vector<std::string> parameters_;
    std::uint32_t position_ = 0;
    bool ended_ = false;  // a Ctrl+Z was read
};

}  // namespace zv::pc
