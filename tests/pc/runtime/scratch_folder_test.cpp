// Scratch folders in a temporary folder of the test's own: what goes with
// them however deep it is, and which folders of their name pattern a start
// removes and which it leaves alone.

#include "pc/runtime/scratch_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/runtime/host_files.h"

namespace zv::pc {
namespace {

namespace fs = std::filesystem;

// Far deeper than a path can name (PATH_MAX is 4,096 bytes).
constexpr int deep = 3000;

class ScratchFolders : public ::testing::Test {
  protected:
    ScratchFolders() {
        const char* before = std::getenv("TMPDIR");
        if (before != nullptr) {
            tmpdir_before_ = before;
        }
        setenv("TMPDIR", tmp_.path().c_str(), 1);
    }
    ~ScratchFolders() override {
        if (tmpdir_before_) {
            setenv("TMPDIR", tmpdir_before_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tmp_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Folders A\A\A... `levels` deep below folder, a file in each tenth and
    // the deepest one read-only, made through descriptors (no path is that
    // long).
    static void build_deep(const fs::path& folder, int levels) {
        int at = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(at, 0);
        for (int level = 0; level < levels; ++level) {
            ASSERT_EQ(mkdirat(at, "A", 0700), 0) << level;
            if (level % 10 == 0) {
                const int file = openat(at, "F.TXT", O_WRONLY | O_CREAT, 0600);
                ASSERT_GE(file, 0);
                close(file);
            }
            const int next = openat(at, "A", O_RDONLY | O_DIRECTORY);
            close(at);
            ASSERT_GE(next, 0);
            at = next;
        }
        fchmod(at, 0500);
        close(at);
    }

    // The folder a zorpc killed outright leaves: made by a child that ends
    // without removing it.
    std::string left_by_a_killed_zorpc() {
        int report[2];
        EXPECT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            const auto* folder = new ScratchFolder();  // never removed
            const std::string name = folder->path().filename().string();
            _exit(write(report[1], name.data(), name.size()) > 0 ? 0 : 1);
        }
        close(report[1]);
        char name[64] = {};
        const ssize_t got = read(report[0], name, sizeof name - 1);
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return got > 0 ? std::string(name, static_cast<std::size_t>(got)) : "";
    }

    // A process id that no process has now.
    static pid_t gone_pid() {
        const pid_t child = fork();
        if (child == 0) {
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        return child;
    }

    TempFolder tmp_;
    std::optional<std::string> tmpdir_before_;
};

TEST_F(ScratchFolders, WhatAnyDepthHoldsGoesWithTheFolder) {
    {
        const ScratchFolder scratch;
        build_deep(scratch.path(), deep);
        tmp_.write(scratch.path().filename().string() + "/C/GAMES/GAME.EXE", "game");
        fs::permissions(scratch.path() / "C", fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_EQ(entries(), std::vector<std::string>());
}

TEST_F(ScratchFolders, AStartRemovesAKilledZorpcsFolderByItsMarkOnly) {
    const std::string stale = left_by_a_killed_zorpc();
    ASSERT_FALSE(stale.empty());
    build_deep(tmp_.path() / stale, deep);

    // Folders of the same pattern and a gone process that are not a
    // scratch folder: the user's own, renamed by someone else; one whose
    // mark names another folder (a running zorpc's, renamed); one whose
    // mark is a symlink to a file that would pass; one whose mark is a
    // folder.
    const std::string dead = std::to_string(gone_pid());
    const std::string renamed = "zorpc-" + dead + "-a1B2c3";
    tmp_.write(renamed + "/KEEP.TXT", "keep");
    const std::string other_mark = "zorpc-" + dead + "-d4E5f6";
    tmp_.write(other_mark + "/KEEP.TXT", "keep");
    tmp_.write(other_mark + "/" + ScratchFolder::mark,
               "zorpc-" + std::to_string(getpid()) + "-g7H8i9");
    const std::string linked_mark = "zorpc-" + dead + "-j1K2l3";
    tmp_.write(linked_mark + "/KEEP.TXT", "keep");
    tmp_.write("elsewhere.txt", linked_mark);
    fs::create_symlink(tmp_.path() / "elsewhere.txt",
                       tmp_.path() / linked_mark / ScratchFolder::mark);
    const std::string folder_mark = "zorpc-" + dead + "-m4N5o6";
    tmp_.write(folder_mark + "/KEEP.TXT", "keep");
    fs::create_directory(tmp_.path() / folder_mark / ScratchFolder::mark);

    {
        const ScratchFolder next;
        EXPECT_FALSE(fs::exists(tmp_.path() / stale));
    }
    for (const std::string& kept : {renamed, other_mark, linked_mark, folder_mark}) {
        EXPECT_EQ(read_host_file(tmp_.path() / kept / "KEEP.TXT"), "keep") << kept;
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"elsewhere.txt", renamed, other_mark,
                                                   linked_mark, folder_mark}));
}

TEST_F(ScratchFolders, ItsOwnFolderRenamedAwayIsEmptiedWhereItIsAndWhatTookItsNameStays) {
    std::string renamed_to;
    {
        const ScratchFolder scratch;
        tmp_.write(scratch.path().filename().string() + "/C/FILE.TXT", "scratch");
        renamed_to = scratch.path().filename().string() + "-moved";
        fs::rename(scratch.path(), tmp_.path() / renamed_to);
        tmp_.write(scratch.path().filename().string() + "/KEEP.TXT", "keep");
    }
    const std::vector<std::string> left = entries();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(read_host_file(tmp_.path() / left.front() / "KEEP.TXT"), "keep");
    EXPECT_TRUE(fs::is_empty(tmp_.path() / renamed_to));
}

}  // namespace
}  // namespace zv::pc
