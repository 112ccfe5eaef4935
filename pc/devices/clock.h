#pragma once
// The PC's clock: the real one (local time) or a virtual one that starts at a
// given moment and moves only when the machine spends time. Its readings are
// DOS's: the date, and the time of day in hundredths.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>

#include "platform/clock_texts.h"
#include "platform/dos_date_time.h"

namespace zv::pc {

class Clock {
  public:
    // Nothing: the real clock. Otherwise a virtual clock from that moment.
    explicit Clock(std::optional<DosDateTime> virtual_start);

    bool is_virtual() const { return virtual_start_.has_value(); }
    // Seconds since the machine started.
    double elapsed_seconds() const;
    // The machine spends this much time: a virtual clock moves on by it (by
    // at least a microsecond, so waits always end); the real clock sleeps,
    // gathering short spans into sleeps of a few milliseconds.
    void spend(double seconds);
    // Where the real clock's gathered sleeps go (null: the thread sleeps)
    // and how long they gather before one is made. A sleeper returns the
    // part it left unslept, which gathers on into the next sleep.
    using Sleeper = std::function<double(double seconds)>;
    void set_sleeper(Sleeper sleeper, double batch_seconds);

    // The PC's own setting (DATE, TIME): from now on the clock reads that
    // date, or that time of day, and runs on from it; the host's clock is
    // never touched.
    void set_date(int year, int month, int day);
    void set_time(std::int32_t hundredths);  // since midnight

    struct Reading : ClockReading {
        int weekday = 0;  // 0 Sunday
    };
    Reading reading() const;

    // The seconds since midnight in hundredths, as DOS gives the time.
    std::int32_t hundredths_since_midnight() const;

  private:
    struct Moment {
        std::chrono::sys_days day;
        std::int64_t microseconds;  // since that day's midnight
    };
    Moment now() const;         // the source moved by the setting
    Moment source_now() const;  // the virtual or the host's clock

    std::optional<Moment> virtual_start_;
    std::int64_t setting_offset_ = 0;   // microseconds DATE and TIME moved it
    std::int64_t virtual_elapsed_ = 0;  // microseconds
    std::chrono::steady_clock::time_point real_start_;
    double sleep_debt_ = 0;  // seconds not yet slept
    double unslept_ = 0;     // of them, left unslept by the sleeper last time
    Sleeper sleeper_;
    // The local time of the last whole second read from the real clock.
    mutable std::optional<std::pair<std::time_t, Moment>> local_second_;
    double sleep_batch_;
};

}  // namespace zv::pc
