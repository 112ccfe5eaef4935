#pragma once
// A running batch file. Each line is read from the file at the position
// reached so far, as DOS does, so a batch file that is rewritten while it
// runs goes on from the same byte. What one read brings past the line is
// kept for the lines after it only while nothing can have changed the file:
// no change through the DOS file system, no program run in between
// (forget_read_ahead), and only for a moment, for anything outside.

#include <chrono>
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
    // A program ran, which may have changed the file behind the DOS file
    // system's back: the next line is read from the file again.
    void forget_read_ahead() { ahead_.reset(); }

    const std::vector<std::string>& parameters() const { return parameters_; }

  private:
    using Clock = std::chrono::steady_clock;
    // The file's bytes from position_ on, as one read found them.
    struct ReadAhead {
        std::string bytes;
        bool to_end = false;  // the bytes reach the end of the file
        std::uint64_t file_changes = 0;
        Clock::time_point read_at;
    };

    // Reads from position_ up to a line end or the end of the file; false
    // when the file cannot be opened.
    bool read_ahead(DosFileSystem& files);
    bool holds_next_line(const DosFileSystem& files) const;

    std::string path_;
    std::vector<std::string> parameters_;
    std::uint32_t position_ = 0;
    bool ended_ = false;  // a Ctrl+Z was read
    std::optional<ReadAhead> ahead_;
};

}  // namespace zv::pc
