/*
 * Builds the batch header the tests compare with and masks the times inside such text, both tied
 * to the same ": **  at " wording.
 */
#include "batch_text.h"

namespace zv::test {

std::string batch_header(const std::string& time, bool tool_batch) {
    return "@echo off\r\n: " + std::string(tool_batch ? 39 : 41, '*') +
           "\r\n"
           ": **  This Zorvant Magic Menu File was\r\n"
           ": **  Created by version 4.50 on 12-21-2026\r\n"
           ": **  at " +
           time + "\r\n: " + std::string(41, '*') + "\r\nCLS\r\n";
}

std::string masked_time(const std::optional<std::string>& bytes) {
    std::string text = bytes.value_or("(missing)");
    const std::string mark = ": **  at ";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        // Both forms have eight characters, so the text keeps its length.
        text.replace(at + mark.size(), 8, "HH:MM:SS");
    }
    return text;
}

}  // namespace zv::test
