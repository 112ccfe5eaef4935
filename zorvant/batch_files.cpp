#include "zorvant/batch_files.h"

#include <string>

#include "zorvant/tool_state.h"

namespace zv::zorvant {
namespace {

static_assert(batch_rule.size() == 2 + 41 && tool_batch_rule.size() == 2 + 39);

// A batch file that changes to a drive and directory and runs one command.
void write_change_and_run(Platform& pc, std::string_view path, std::string_view drive,
                          std::string_view directory, std::string_view command) {
    const Platform::FileHandle file = pc.open_output(path);
    write_batch_header(pc, file);
    pc.write_line(file, std::string(drive) + ":");
    pc.write_line(file, "cd\\" + std::string(directory));
    pc.write_line(file, command);
    pc.close(file);
}

}  // namespace

void write_batch_header(Platform& pc, Platform::FileHandle file, std::string_view first_rule) {
    const ClockStamp now = pc.clock_stamp();
    pc.write_line(file, "@echo off");
    pc.write_line(file, first_rule);
    pc.write_line(file, ": **  This Zorvant Magic Menu File was");
    pc.write_line(file, ": **  Created by version" + std::string(version_text) + " on " + now.date);
    pc.write_line(file, ": **  at " + now.time);
    pc.write_line(file, batch_rule);
    pc.write_line(file, "CLS");
}

void write_go_batch(Platform& pc, std::string_view path, std::string_view drive,
                    std::string_view directory) {
    write_change_and_run(pc, path, drive, directory, "ZOR %1");
}

void write_games_batch(Platform& pc, std::string_view path, std::string_view drive,
                       std::string_view directory) {
    write_change_and_run(pc, path, drive, directory, "go GAMES");
}

void write_tool_batch(Platform& pc, std::string_view path, std::string_view program) {
    const Platform::FileHandle file = pc.open_output(path);
    write_batch_header(pc, file, tool_batch_rule);
    pc.write_line(file, std::string(program) + " %1 %2 %3 %4 %5 %6 %7 %8 %9");
    pc.close(file);
}

}  // namespace zv::zorvant
