#pragma once
// A stage's standard input when its command line redirects it: a DOS file
// (<), the pipe file the stage before filled, or a device, which holds
// nothing. Read in blocks as a program reads its input, never whole: a
// file of any size costs a block of memory.

#include <cstddef>
#include <optional>
#include <string>

#include "pc/drives/unique_fd.h"

namespace zv::pc {

class StageInput {
  public:
    // A device: nothing to read.
    StageInput() = default;
    // The regular host file that file holds (an O_PATH descriptor will do),
    // read from its start; nothing when it is none or cannot be read.
    static std::optional<StageInput> of_file(int file);

    // The next bytes, up to count; empty at the end.
    std::string read(std::size_t count);
    // The next line without its end (CR LF or LF), its first `most` bytes
    // kept and the rest skipped, as DOS's line input keeps what its buffer
    // holds; nothing at the end.
    std::optional<std::string> read_line(std::size_t most);
    // Its host file, for a host program that reads it from its start; -1
    // for a device.
    int host_file() const { return file_.get(); }

  private:
    UniqueFd file_;
    std::uint64_t offset_ = 0;
    std::string ahead_;  // read beyond the last line taken
};

}  // namespace zv::pc
