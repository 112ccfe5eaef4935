#pragma once
// Whether the terminal front end puts off a sleep of the machine's idle
// time, so that it gathers with the idle time that follows into one longer
// sleep: on a screen that holds still, up to a quarter second at a time,
// waking a fifteenth as often as sleeps a frame long do (input still ends a
// sleep at once). A wait for the clock (PAUSE, a beep or tone) still ends on
// time: a sleep that the next offer would carry past its end is not put off.
// Pure: the caller says what it knows.
//
//   if (puts_off_sleep(seconds, still, seconds_to_wait_end, frame_seconds)) {
//       return seconds;  // unslept; offered again a frame later
//   }

#include <optional>

namespace zv::pc {

inline constexpr double gathered_sleep_seconds = 0.25;

// seconds: gathered so far; still: nothing drawn for a spell and no change
// waiting; wait_left: seconds to the end of a wait for the clock, if one
// runs; offer_interval: how much later the sleep is offered again.
bool puts_off_sleep(double seconds, bool still, std::optional<double> wait_left,
                    double offer_interval);

}  // namespace zv::pc
