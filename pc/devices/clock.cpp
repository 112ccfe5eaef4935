#include "pc/devices/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>
#include <utility>

namespace zv::pc {

namespace {
constexpr std::int64_t microseconds_per_day = 86'400'000'000;
constexpr double thread_sleep_batch_seconds = 0.005;
}  // namespace

Clock::Clock(std::optional<DosDateTime> virtual_start)
    : real_start_(std::chrono::steady_clock::now()), sleep_batch_(thread_sleep_batch_seconds) {
    if (virtual_start) {
        using namespace std::chrono;
        const DosDateTime& at = *virtual_start;
        // Out-of-range fields roll over as the calendar arithmetic does.
        const auto first_of_month =
            year{at.year} / month{static_cast<unsigned>(std::clamp(at.month, 1, 12))} / 1;
        const sys_days start_day = sys_days(first_of_month) + days{at.day - 1};
        const std::int64_t seconds = at.hour * 3600LL + at.minute * 60LL + at.second;
        virtual_start_ = Moment{start_day, seconds * 1'000'000};
    }
}

double Clock::elapsed_seconds() const {
    if (is_virtual()) {
        return static_cast<double>(virtual_elapsed_) / 1e6;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start_).count();
}

void Clock::spend(double seconds) {
    if (is_virtual()) {
        virtual_elapsed_ += std::max<std::int64_t>(1, std::llround(seconds * 1e6));
        return;
    }
    sleep_debt_ += std::max(0.0, seconds);
    // What the sleeper left unslept waits for a further batch before it is
    // offered again.
    if (sleep_debt_ < unslept_ + sleep_batch_) {
        return;
    }
    const double debt = sleep_debt_;
    sleep_debt_ = 0;
    if (sleeper_) {
        sleep_debt_ = sleeper_(debt);
        unslept_ = sleep_debt_;
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(debt));
    }
}

void Clock::set_sleeper(Sleeper sleeper, double batch_seconds) {
    sleeper_ = std::move(sleeper);
    sleep_batch_ = sleeper_ ? batch_seconds : thread_sleep_batch_seconds;
    unslept_ = 0;
}

Clock::Moment Clock::now() const {
    const Moment source = source_now();
    const std::int64_t total = source.microseconds + setting_offset_;
    const std::int64_t whole_days =
        total >= 0 ? total / microseconds_per_day
                   : -((-total + microseconds_per_day - 1) / microseconds_per_day);
    return Moment{source.day + std::chrono::days{whole_days},
                  total - whole_days * microseconds_per_day};
}

void Clock::set_date(int year, int month, int day) {
    using namespace std::chrono;
    const Moment current = now();
    const sys_days wanted =
        sys_days(std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                 std::chrono::day{static_cast<unsigned>(day)});
    setting_offset_ += (wanted - current.day).count() * microseconds_per_day;
}

void Clock::set_time(std::int32_t hundredths) {
    const Moment current = now();
    setting_offset_ += hundredths * 10'000LL - current.microseconds;
}

Clock::Reading Clock::reading() const {
    using namespace std::chrono;
    const Moment current = now();
    const year_month_day date{current.day};
    Reading reading;
    reading.year = static_cast<int>(date.year());
    reading.month = static_cast<int>(static_cast<unsigned>(date.month()));
    reading.day = static_cast<int>(static_cast<unsigned>(date.day()));
    reading.weekday = static_cast<int>(weekday{current.day}.c_encoding());
    reading.hundredths = static_cast<std::int32_t>(current.microseconds / 10'000);
    return reading;
}

Clock::Moment Clock::source_now() const {
    using namespace std::chrono;
    if (virtual_start_) {
        const std::int64_t total = virtual_start_->microseconds + virtual_elapsed_;
        return Moment{virtual_start_->day + days{total / microseconds_per_day},
                      total % microseconds_per_day};
    }
    const auto wall = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(wall);
    // Local time changes its offset only at whole seconds: the idle loops
    // read the clock thousands of times a second.
    if (!local_second_ || local_second_->first != seconds) {
        std::tm local{};
        localtime_r(&seconds, &local);
        const sys_days today =
            sys_days(year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                     day{static_cast<unsigned>(local.tm_mday)});
        const std::int64_t in_day =
            (local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec) * 1'000'000;
        local_second_ = {seconds, Moment{today, in_day}};
    }
    const auto fraction = duration_cast<microseconds>(wall - system_clock::from_time_t(seconds));
    const Moment& second = local_second_->second;
    return Moment{second.day,
                  second.microseconds + std::clamp<std::int64_t>(fraction.count(), 0, 999'999)};
}

std::int32_t Clock::hundredths_since_midnight() const {
    return static_cast<std::int32_t>(now().microseconds / 10'000);
}

}  // namespace zv::pc
