#pragma once
// Host files dated at a fixed local time, so that DIR lines come out the same
// on every run.

#include <chrono>
#include <ctime>
#include <filesystem>

namespace zv::pc::test {

// 12-21-2026 at hour:minute, local time (as DIR shows it).
inline void date_host_file(const std::filesystem::path& path, int hour = 9, int minute = 5) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 21;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
}

}  // namespace zv::pc::test
