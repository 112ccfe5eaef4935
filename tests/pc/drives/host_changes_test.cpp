// The names of a folder are kept between lookups; every change a host
// program makes while we are not looking must still show at the next
// lookup, whether it touches the folder (a name added, removed, renamed) or
// not (a size, a bit, where a link leads). Each test runs with the folders
// watched by the kernel and, as on a file system it cannot watch, without.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "fs_fixture.h"
#include "pc/drives/folder_watch.h"

namespace zv::test {
namespace {

using pc::DosError;
using pc::OpenMode;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// A host change and what must show of it.
struct Step {
    const char* what;
    std::function<void()> change;
    std::function<void()> check;
};

class HostChangesTest : public FileSystemTest, public ::testing::WithParamInterface<bool> {
  protected:
    HostChangesTest() {
        pc::watch_folders(GetParam());
        host.write("c/A.TXT", "a");
        host.write("c/SUB/B.TXT", "b");
        host.make_folder("c/SUB/INNER");
        host.write("c/SUB/INNER/C.TXT", "c");
        host.write("outside/SECRET.TXT", "secret");
        host.symlink("SUB/INNER", "c/LINK");
    }
    ~HostChangesTest() override { pc::watch_folders(true); }

    // Lets the folders' times fall behind the clock, so that a lookup now
    // keeps what it reads.
    static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

    std::uint32_t size_of(std::string_view pattern) {
        const auto found = dos.find(pattern, 0);
        return found.ok() ? found.value.front().size : 0;
    }
};

TEST_P(HostChangesTest, EachHostChangeShowsAtTheNextLookup) {
    const Step steps[] = {
        {"a file added", [&] { host.write("c/NEW.TXT", "new"); },
         [&] { EXPECT_EQ(dos_read("NEW.TXT"), "new"); }},
        {"a file removed", [&] { fs::remove(host.top() / "c/A.TXT"); },
         [&] {
             EXPECT_EQ(dos.open("A.TXT", OpenMode::read).error, DosError::file_not_found);
             EXPECT_EQ(dos_write("A.TXT", "again"), DosError::none);
             EXPECT_EQ(host.read("c/A.TXT"), "again");
         }},
        {"a file renamed to a long name",
         [&] { fs::rename(host.top() / "c/NEW.TXT", host.top() / "c/a long name.txt"); },
         [&] {
             EXPECT_EQ(dos.open("NEW.TXT", OpenMode::read).error, DosError::file_not_found);
             EXPECT_EQ(dos_read("AL336B~1.TXT"), "new");
         }},
        {"a file grown in place", [&] { host.write("c/A.TXT", "grown"); },
         [&] { EXPECT_EQ(size_of("A.TXT"), 5u); }},
        {"a file made read-only",
         [&] {
             fs::permissions(host.top() / "c/A.TXT", fs::perms::owner_write,
                             fs::perm_options::remove);
         },
         [&] {
             EXPECT_EQ(dos.attributes("A.TXT").value & pc::attribute::read_only,
                       pc::attribute::read_only);
             EXPECT_EQ(dos.remove("A.TXT"), DosError::access_denied);
         }},
        {"a file replaced by a folder",
         [&] {
             fs::remove(host.top() / "c/SUB/B.TXT");
             host.make_folder("c/SUB/B.TXT");
         },
         [&] {
             EXPECT_EQ(dos.attributes("SUB\\B.TXT").value, pc::attribute::directory);
             EXPECT_EQ(dos.open("SUB\\B.TXT", OpenMode::read).error, DosError::access_denied);
         }},
        // The link itself stays as it was: only the folder it leads into
        // changes, and now leads out of the drive.
        {"a link's way turned outside",
         [&] {
             fs::remove_all(host.top() / "c/SUB/INNER");
             host.symlink(host.top() / "outside", "c/SUB/INNER");
         },
         [&] {
             EXPECT_EQ(dos.open("LINK\\SECRET.TXT", OpenMode::read).error,
                       DosError::path_not_found);
             EXPECT_EQ(dos.change_directory("LINK"), DosError::path_not_found);
             EXPECT_EQ(names("*.*", pc::attribute::directory),
                       (Names{"A.TXT", "SUB", "AL336B~1.TXT"}));  // host-name order
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        settle();
        // Looks into every folder first, so that their names are kept.
        EXPECT_FALSE(names("*.*", pc::attribute::directory).empty());
        EXPECT_FALSE(names("SUB\\*.*", pc::attribute::directory).empty());
        dos.find("LINK\\*.*", 0);
        step.change();
        step.check();
    }
}

TEST_P(HostChangesTest, OurOwnChangesShowAtOnce) {
    settle();
    EXPECT_EQ(names("*.TXT"), (Names{"A.TXT"}));
    EXPECT_EQ(dos_write("B.TXT", "b"), DosError::none);
    EXPECT_EQ(names("*.TXT"), (Names{"A.TXT", "B.TXT"}));
    EXPECT_EQ(dos.rename("B.TXT", "C.TXT"), DosError::none);
    EXPECT_EQ(names("*.TXT"), (Names{"A.TXT", "C.TXT"}));
    EXPECT_EQ(dos.remove("A.TXT"), DosError::none);
    EXPECT_EQ(names("*.TXT"), (Names{"C.TXT"}));
    EXPECT_EQ(dos.make_directory("NEWDIR"), DosError::none);
    EXPECT_EQ(dos_write("NEWDIR\\D.TXT", "d"), DosError::none);
    EXPECT_EQ(names("NEWDIR\\*.*"), (Names{"D.TXT"}));
    EXPECT_EQ(dos.remove("NEWDIR\\D.TXT"), DosError::none);
    EXPECT_EQ(dos.remove_directory("NEWDIR"), DosError::none);
    EXPECT_EQ(dos.change_directory("NEWDIR"), DosError::path_not_found);
    EXPECT_EQ(dos.make_directory("NEWDIR"), DosError::none);
    EXPECT_EQ(dos.change_directory("NEWDIR"), DosError::none);
}

// Our own change leaves the folder's times in the current step, and the
// kernel reports it like any other: a host change straight after it, in
// the same step, must not pass for ours.
TEST_P(HostChangesTest, AHostChangeRightAfterOurOwnShows) {
    const Step steps[] = {
        {"a file added", [&] { host.write("c/HOST.TXT", "host"); },
         [&] {
             EXPECT_EQ(names("*.TXT"), (Names{"A.TXT", "HOST.TXT", "OWN.TXT"}));
         }},
        {"the file we made removed", [&] { fs::remove(host.top() / "c/OWN.TXT"); },
         [&] { EXPECT_EQ(names("*.TXT"), (Names{"A.TXT"})); }},
        {"the file we made replaced by a folder",
         [&] {
             fs::remove(host.top() / "c/OWN.TXT");
             host.make_folder("c/OWN.TXT");
         },
         [&] { EXPECT_EQ(dos.attributes("OWN.TXT").value, pc::attribute::directory); }},
        {"the file we made written to", [&] { host.write("c/OWN.TXT", "longer"); },
         [&] { EXPECT_EQ(size_of("OWN.TXT"), 6u); }},
        {"a file renamed to the name we removed",
         [&] { fs::rename(host.top() / "c/A.TXT", host.top() / "c/GONE.TXT"); },
         [&] {
             EXPECT_EQ(names("*.TXT"), (Names{"GONE.TXT", "OWN.TXT"}));
             EXPECT_EQ(dos_read("GONE.TXT"), "a");
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        fs::remove_all(host.top() / "c/OWN.TXT");
        fs::remove_all(host.top() / "c/HOST.TXT");
        if (!host.exists("c/A.TXT")) {
            fs::rename(host.top() / "c/GONE.TXT", host.top() / "c/A.TXT");
        }
        EXPECT_EQ(dos_write("GONE.TXT", "x"), DosError::none);
        EXPECT_EQ(names("*.TXT"), (Names{"A.TXT", "GONE.TXT"}));  // sizes and dates kept too
        EXPECT_EQ(dos.remove("GONE.TXT"), DosError::none);
        EXPECT_EQ(dos_write("OWN.TXT", "own"), DosError::none);
        step.change();
        step.check();
    }
}

TEST_P(HostChangesTest, ABurstOfHostChangesShows) {
    EXPECT_EQ(names("*.TXT"), (Names{"A.TXT"}));
    for (int i = 0; i < 1500; ++i) {
        host.write("c/F" + std::to_string(i) + ".TXT", "");
    }
    fs::remove(host.top() / "c/A.TXT");
    const Names found = names("*.TXT");
    EXPECT_EQ(found.size(), 1500u);
    EXPECT_EQ(std::count(found.begin(), found.end(), "A.TXT"), 0);
}

// A file with another link can be written through that one, which its
// folder's watch never hears of.
TEST_P(HostChangesTest, AFileWrittenThroughAnotherLinkShows) {
    fs::create_hard_link(host.top() / "outside/SECRET.TXT", host.top() / "c/TWIN.TXT");
    EXPECT_EQ(size_of("TWIN.TXT"), 6u);
    host.write("outside/SECRET.TXT", "a longer secret");
    EXPECT_EQ(size_of("TWIN.TXT"), 15u);
}

std::string watch_name(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "Watched" : "ByTimes";
}

INSTANTIATE_TEST_SUITE_P(WatchedOrNot, HostChangesTest, ::testing::Bool(), watch_name);

}  // namespace
}  // namespace zv::test
