#pragma once
// The input of a host program on the PC's screen, in the order it came: the
// BIOS buffer's keys first (typed before it started, or by a script), then
// what the front end hands past the buffer while it runs (the object opens
// the machine's pass-through and closes it again). What was written to the
// program is remembered for as long as its terminal could still hold it
// unread, so that what it leaves unread when it ends goes back to the BIOS
// buffer as type-ahead, with what it was not given yet, up to the buffer's
// 15 keys.
//
//   ProgramInput input(machine);
//   while (const std::optional<PassedInput> next = input.next()) {
//       input.take();
//       input.written(*next, write_to_the_program(bytes_of(*next)));
//   }
//   input.give_back(unread_bytes);   // when it has ended

#include <cstddef>
#include <deque>
#include <optional>

#include "pc/machine/pass_through_input.h"

namespace zv::pc {

class Machine;

class ProgramInput {
  public:
    explicit ProgramInput(Machine& machine);
    ~ProgramInput();
    ProgramInput(const ProgramInput&) = delete;
    ProgramInput& operator=(const ProgramInput&) = delete;

    std::optional<PassedInput> next() const;
    void take();  // drops next()
    // What went to the program, and how many bytes: an input, or (none) a
    // mouse report or an answer to a query.
    void written(std::optional<PassedInput> input, std::size_t bytes);
    // At its end: the last unread_bytes it was written went unread; those
    // keys and the ones not given yet are the BIOS buffer's type-ahead.
    void give_back(std::size_t unread_bytes);

  private:
    struct Written {
        std::optional<PassedInput> input;
        std::size_t bytes = 0;
    };

    Machine& machine_;
    PassThroughInput passed_;
    std::deque<Written> written_;
    std::size_t written_bytes_ = 0;
};

}  // namespace zv::pc
