#pragma once
// What one stage of a pipe writes for the next, kept as DOS keeps it: in a
// temporary file, not in memory. An unnamed host file in $TMPDIR (gone with
// its last descriptor), bounded as a disk is.

#include <cstdint>
#include <string_view>

#include "pc/drives/unique_fd.h"

namespace zv::pc {

class PipeFile {
  public:
    // The bytes one holds at most. What a stage writes past them is
    // dropped, as on a full disk, and the pipe fails: "Intermediate file
    // error during pipe", and the stages after it do not run.
    static constexpr std::uint64_t most_bytes = 64u << 20;

    // Throws std::runtime_error when no temporary file can be made.
    PipeFile();

    // Adds bytes at the end; false when they would pass the bound (or the
    // host's disk is full), and from then on nothing more is taken.
    bool write(std::string_view bytes);
    bool overflowed() const { return overflowed_; }
    // Its host file, for the next stage to read from its start.
    int descriptor() const { return file_.get(); }

  private:
    UniqueFd file_;
    std::uint64_t size_ = 0;
    bool overflowed_ = false;
};

}  // namespace zv::pc
