// A host process that keeps exchanging a folder of the drive (C:\SUB) with
// a symlink to a folder outside it: no DOS operation through SUB may read,
// change or create anything outside, whichever way paths are resolved (the
// kernel's, or our own walk), and a file swapped for a FIFO never blocks.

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
    }
    ~RaceTest() override { pc::use_kernel_beneath(true); }

    // Repeats an attempt while SUB and SWAP are exchanged.
    void race(const std::function<void()>& attempt) {
        const Exchanger exchanger(host.top() / "c/SUB", host.top() / "c/SWAP");
        const auto end = Clock::now() + std::chrono::milliseconds(300);
        while (Clock::now() < end) {
            attempt();
        }
    }
};

TEST_P(RaceTest, NothingOutsideIsReadChangedOrCreated) {
    int leaks = 0;
    int reads = 0;
    struct Attack {
        const char* what;
        std::function<void()> attempt;
    } attacks[] = {
        {"TYPE SUB\\SECRET.TXT",
         [&] {
             const std::string bytes = dos_read("SUB\\SECRET.TXT");
             leaks += bytes == secret ? 1 : 0;
             reads += bytes == "inside" ? 1 : 0;
         }},
        {"DEL SUB\\KEEP.TXT",
         [&] {
             if (dos.remove("SUB\\KEEP.TXT") == DosError::none) {
                 dos_write("SUB\\KEEP.TXT", "keep");
             }
         }},
        {"ECHO x > SUB\\NEW.TXT",
         [&] {
             if (dos_write("SUB\\NEW.TXT", "x") == DosError::none) {
                 dos.remove("SUB\\NEW.TXT");
             }
         }},
        {"REN SUB\\KEEP.TXT MOVED.TXT",
         [&] {
             if (dos.rename("SUB\\KEEP.TXT", "SUB\\MOVED.TXT") == DosError::none) {
                 dos.rename("SUB\\MOVED.TXT", "SUB\\KEEP.TXT");
             }
         }},
        {"a host program's file and folder",
         [&] {
             for (const char* path : {"SUB\\SECRET.TXT", "SUB"}) {
                 const auto entry = dos.open_entry(path);
                 const auto where = entry.ok() ? pc::path_of(entry.value.get()) : std::nullopt;
                 leaks += where && where->find("/outside") != std::string::npos ? 1 : 0;
             }
         }},
        {"MD SUB\\NEWDIR and RD SUB\\NEWDIR",
         [&] {
             dos.make_directory("SUB\\NEWDIR");
             dos.remove_directory("SUB\\NEWDIR");
         }},
    };
    const auto before = host.snapshot("outside");
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.what);
        race(attack.attempt);
        EXPECT_EQ(host.snapshot("outside"), before);
    }
    EXPECT_EQ(leaks, 0);
    EXPECT_GT(reads, 0);  // the race let the inside file through as well
}

TEST_P(RaceTest, AFileSwappedForAFifoIsRefusedAtOnce) {
    host.write("c/FILE.TXT", "file");
    ASSERT_EQ(::mkfifo((host.top() / "c/PIPE").c_str(), 0666), 0);
    int refused = 0;
    int opened = 0;
    {
        const Exchanger exchanger(host.top() / "c/FILE.TXT", host.top() / "c/PIPE");
        const auto end = Clock::now() + std::chrono::milliseconds(300);
        while (Clock::now() < end) {
            for (const OpenMode mode : {OpenMode::read, OpenMode::write}) {
                const auto handle = dos.open("FILE.TXT", mode);
                if (handle.ok()) {
                    ++opened;
                    dos.close(handle.value);
                } else {
                    EXPECT_NE(handle.error, DosError::none);
                    ++refused;
                }
            }
            const auto created = dos.create("FILE.TXT");
            if (created.ok()) {
                dos.close(created.value);
            }
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Resolution, RaceTest, ::testing::Values(true, false), resolution_name);

}  // namespace
}  // namespace zv::test
