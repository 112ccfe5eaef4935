#pragma once
// The prompt as PROMPT sets it: text with $ codes (in either case)
//   $P drive and directory   $N drive        $G >   $L <   $B |   $Q =
//   $D date                  $T time         $V the version line
//   $_ a new line            $H erases the character before it
//   $E the escape character  $$ a dollar sign
// Any other $ code shows nothing, as on DOS.

#include <string>
#include <string_view>

namespace zv::pc {

inline constexpr std::string_view default_prompt = "$P$G";

struct PromptFacts {
    char drive = 'C';
    std::string path;     // "C:\ZORVANT"
    std::string date;     // "Mon 12-21-2026"
    std::string time;     // " 9:00:00.00"
    std::string version;  // the version line
};

std::string expand_prompt(std::string_view pattern, const PromptFacts& facts);

}  // namespace zv::pc
