#pragma once
// A DOS file system over temporary host folders (C: current, A: on demand)
// for testing the file commands without a whole machine.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host_time.h"
#include "pc/drives/file_system.h"
#include "pc/runtime/host_files.h"
#include "pc/shell/commands.h"
#include "pc/shell/pipe_file.h"

namespace zv::pc::test {

class ShellFiles : public ::testing::Test {
  protected:
    ShellFiles() {
        std::filesystem::create_directories(top_.path() / "C");
        files_.map_drive(2, {top_.path() / "C", false, drive_limit});
        files_.select_drive(2);
    }

    static constexpr std::uint64_t drive_limit = 1000000;

    void add_drive_a(bool read_only) {
        std::filesystem::create_directories(top_.path() / "A");
        files_.map_drive(0, {top_.path() / "A", read_only, std::nullopt});
    }
    // A host file below the drive's folder ("C/ZORVANT/GO.BAT"), dated
    // 12-21-2026 09:05 local time unless told.
    void write(const std::string& relative, std::string_view bytes, int hour = 9, int minute = 5) {
        date_host_file(top_.write(relative, bytes), hour, minute);
    }
    // A sparse host file of a size (no disk taken), dated as by write.
    void write_sparse(const std::string& relative, std::uint64_t size) {
        write(relative, "");
        ASSERT_EQ(::truncate((top_.path() / relative).c_str(), static_cast<off_t>(size)), 0);
        date_host_file(top_.path() / relative);
    }
    void make_folder(const std::string& relative) {
        std::filesystem::create_directories(top_.path() / relative);
    }
    std::optional<std::string> read(const std::string& relative) const {
        if (!exists(relative)) {
            return std::nullopt;
        }
        return read_host_file(top_.path() / relative);
    }
    std::filesystem::path host_path(const std::string& relative) const {
        return top_.path() / relative;
    }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(top_.path() / relative);
    }
    void cd(std::string_view path) { ASSERT_EQ(files_.change_directory(path), DosError::none); }

    // Runs a file command with its output and error output collected, as
    // the screen shows both; its input (when given) comes through a pipe
    // file; keys answer questions.
    std::string run(void (*command)(ShellIo&, std::string_view), std::string_view tail,
                    std::optional<std::string> input = std::nullopt) {
        std::string collected;
        ShellOutput out =
            ShellOutput::screen([&collected](std::string_view text) { collected += text; });
        PipeFile pipe;
        std::optional<StageInput> piped;
        if (input) {
            EXPECT_TRUE(pipe.write(*input) && pipe.finish());
            piped = StageInput::of_file(pipe.descriptor());
        }
        ShellIo io{files_, out, out, piped ? &*piped : nullptr, [this] {
                       EXPECT_FALSE(keys_.empty()) << "a key was read that the test did not give";
                       if (keys_.empty()) {
                           return std::string("\x03");
                       }
                       std::string key = keys_.front();
                       keys_.pop_front();
                       return key;
                   }};
        command(io, tail);
        return collected;
    }
    void key(std::string key) { keys_.push_back(std::move(key)); }
    std::size_t keys_left() const { return keys_.size(); }

    DosFileSystem& files() { return files_; }

  private:
    TempFolder top_;
    DosFileSystem files_;
    std::deque<std::string> keys_;
};

}  // namespace zv::pc::test
