#pragma once
// The batch header the tool writes, as the tests expect it.

#include <optional>
#include <string>

namespace zv::test {

// The seven header lines at a time of writing (the fixture's clock starts
// at 12-21-2026 09:00:00); ZORVANT.BAT's second line has 39 asterisks.
std::string batch_header(const std::string& time = "09:00:00", bool tool_batch = false);

// The text with the time of every header line replaced by HH:MM:SS, for files
// written after the clock moved on; "(missing)" for no file.
std::string masked_time(const std::optional<std::string>& bytes);

}  // namespace zv::test
