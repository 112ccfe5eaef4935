#pragma once
// What one stage of a pipe writes for the next, kept as DOS keeps it: in a
// temporary file, not in memory. An unnamed host file in $TMPDIR (gone with
// its last descriptor), bounded as a disk is.

#include <cstdint>
#include <string>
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
    // The writing stage has ended: what is held goes into the file. False
    // when the pipe failed.
    bool finish();
    // Its host file, for the next stage to read from its start once the
    // writing is finished.
    int descriptor() const { return file_.get(); }

  private:
    // Writes what is held into the file; false when that fails.
    bool flush();

    UniqueFd file_;
    std::string held_;        // a block gathered from small writes (a listing's lines)
    std::uint64_t size_ = 0;  // in the file and held
    bool overflowed_ = false;
};

}  // namespace zv::pc
