// A host process that keeps exchanging a folder of the drive (C:\SUB), or
// the drive's folder itself, with a symlink to a folder outside it: no DOS
// operation may read, change or create anything outside, whichever way
// paths are resolved (the kernel's, or our own walk), and a file swapped
// for a FIFO never blocks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "fs_fixture.h"
#include "pc/drives/beneath.h"
#include "support/exchange_race.h"

namespace zv::test {
namespace {

using pc::DosError;
using pc::OpenMode;
using Clock = std::chrono::steady_clock;

const std::string secret = "TOP SECRET";

// Whether the kernel resolves paths (true) or our walk does.
class RaceTest : public FileSystemTest, public ::testing::WithParamInterface<bool> {
  protected:
    RaceTest() {
        pc::use_kernel_beneath(GetParam());
        host.write("c/SUB/SECRET.TXT", "inside");
        host.write("c/SUB/KEEP.TXT", "keep");
        host.write("outside/SECRET.TXT", secret);
        host.write("outside/KEEP.TXT", secret);
        host.symlink("../outside", "c/SWAP");
        host.write("c/SECRET.TXT", "inside");
        host.write("c/KEEP.TXT", "keep");
        host.symlink("outside", "c-swap");
    }
    ~RaceTest() override { pc::use_kernel_beneath(true); }

    // Repeats an attempt while two host names are exchanged.
    void race(const char* a, const char* b, const std::function<void()>& attempt) {
        const Exchanger exchanger(host.top() / a, host.top() / b);
        const auto end = Clock::now() + std::chrono::milliseconds(300);
        while (Clock::now() < end) {
            attempt();
        }
    }

    // Every operation on the files of one DOS folder ("SUB\\" or "C:\\"),
    // with the leaks and inside reads it saw.
    void attack_folder(const std::string& in, const char* a, const char* b) {
        int leaks = 0;
        int reads = 0;
        struct Attack {
            const char* what;
            std::function<void()> attempt;
        } attacks[] = {
            {"TYPE SECRET.TXT",
             [&] {
                 const std::string bytes = dos_read(in + "SECRET.TXT");
                 leaks += bytes == secret ? 1 : 0;
                 reads += bytes == "inside" ? 1 : 0;
             }},
            {"DEL KEEP.TXT",
             [&] {
                 if (dos.remove(in + "KEEP.TXT") == DosError::none) {
                     dos_write(in + "KEEP.TXT", "keep");
                 }
             }},
            {"ECHO x > NEW.TXT",
             [&] {
                 if (dos_write(in + "NEW.TXT", "x") == DosError::none) {
                     dos.remove(in + "NEW.TXT");
                 }
             }},
            {"REN KEEP.TXT MOVED.TXT",
             [&] {
                 if (dos.rename(in + "KEEP.TXT", in + "MOVED.TXT") == DosError::none) {
                     dos.rename(in + "MOVED.TXT", in + "KEEP.TXT");
                 }
             }},
            {"DIR",
             [&] {
                 for (const std::string& name : names(in + "*.*")) {
                     leaks += name == "ONLYOUT.TXT" ? 1 : 0;
                 }
             }},
            {"a host program's file and folder",
             [&] {
                 for (const std::string& path : {in + "SECRET.TXT", in + "."}) {
                     const auto entry = dos.open_entry(path);
                     const auto where = entry.ok() ? pc::path_of(entry.value.get()) : std::nullopt;
                     leaks += where && where->find("/outside") != std::string::npos ? 1 : 0;
                 }
             }},
            {"MD NEWDIR and RD NEWDIR",
             [&] {
                 dos.make_directory(in + "NEWDIR");
                 dos.remove_directory(in + "NEWDIR");
             }},
        };
        const auto before = host.snapshot("outside");
        for (const Attack& attack : attacks) {
            SCOPED_TRACE(attack.what);
            race(a, b, attack.attempt);
            EXPECT_EQ(host.snapshot("outside"), before);
        }
        EXPECT_EQ(leaks, 0);
        EXPECT_GT(reads, 0);  // the race let the inside file through as well
    }
};

TEST_P(RaceTest, NothingOutsideIsReadChangedOrCreated) {
    host.write("outside/ONLYOUT.TXT", secret);
    attack_folder("SUB\\", "c/SUB", "c/SWAP");
}

// The drive's folder is held from the moment it was mapped: whatever
// becomes of its name, the PC goes on in the folder it was given.
TEST_P(RaceTest, TheDriveFolderItselfSwappedLeadsNowhereElse) {
    host.write("outside/ONLYOUT.TXT", secret);
    attack_folder("C:\\", "c", "c-swap");
    // Left exchanged for good, the drive's name leads outside.
    if (!std::filesystem::is_symlink(host.top() / "c")) {
        ASSERT_EQ(::renameat2(AT_FDCWD, (host.top() / "c").c_str(), AT_FDCWD,
                              (host.top() / "c-swap").c_str(), RENAME_EXCHANGE),
                  0);
    }
    EXPECT_EQ(dos_read("C:\\SECRET.TXT"), "inside");
    EXPECT_EQ(names("C:\\*.TXT"), (std::vector<std::string>{"KEEP.TXT", "SECRET.TXT"}));
}

INSTANTIATE_TEST_SUITE_P(Resolution, RaceTest, ::testing::Values(true, false), resolution_name);

}  // namespace
}  // namespace zv::test
