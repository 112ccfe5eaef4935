#pragma once
// Gives the terminal back as it was on every way out of the process: a
// normal end, std::exit, std::terminate and every signal that ends it
// (restored first, then the signal ends the process so that the exit status
// tells; see pc/runtime/exit_actions.h); and for a while when zorpc stops
// (give_back, pc/runtime/job_control.h).
//
// Every change made to the terminal registers its undo when it is made; a
// change undone the ordinary way is forgotten again. Restoring undoes what
// is left, last change first, with async-signal-safe calls only (write,
// tcsetattr).

#include <cstddef>
#include <string_view>

namespace zv::pc::terminal_restore {

// Restores on every way out; once per process, later calls do nothing.
void install();

// The terminal modes of fd as they are now: restoring sets them back.
// Returns a mark for forget().
std::size_t remember_modes(int fd);
// Bytes that undo a change when written to fd (at most 127 of them).
std::size_t remember_bytes(int fd, std::string_view undo);
// The change registered at mark, and every later one, was undone.
void forget(std::size_t mark);
// Undoes the change registered at mark and every later one, last first,
// and forgets them.
void undo(std::size_t mark);

// Undoes every registered change, last first, and forgets them.
void restore();
// Undoes them the same way for a while (zorpc stopped), keeping them
// registered: the changes are made again when zorpc goes on.
void give_back();

// How many changes are registered (for tests).
std::size_t registered();

}  // namespace zv::pc::terminal_restore
