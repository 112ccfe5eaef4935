#pragma once
// The batch files the tool writes. Each opens with the seven-line header that
// names the version and the moment of writing; every line ends with CR LF.

#include <string_view>

#include "platform/platform.h"

namespace zv::zorvant {

// ": " and 41 asterisks; ZORVANT.BAT's second line has 39.
inline constexpr std::string_view batch_rule = ": *****************************************";
inline constexpr std::string_view tool_batch_rule = ": ***************************************";

// The header: @echo off, the rule, the version, date and time, the rule
// again (always 41 asterisks), CLS. first_rule is the second line.
void write_batch_header(Platform& pc, Platform::FileHandle file,
                        std::string_view first_rule = batch_rule);

// GO.BAT: to the drive and directory, then ZOR %1.
void write_go_batch(Platform& pc, std::string_view path, std::string_view drive,
                    std::string_view directory);
// ZORVANT.BAT: the tool with the nine batch parameters.
void write_tool_batch(Platform& pc, std::string_view path, std::string_view program);
// GAMES.BAT: to the drive and directory, then go GAMES.
void write_games_batch(Platform& pc, std::string_view path, std::string_view drive,
                       std::string_view directory);

}  // namespace zv::zorvant
