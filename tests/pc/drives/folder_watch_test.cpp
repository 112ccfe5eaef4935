// The kernel's reports of changes to a watched folder: every way a host
// program can change a name or what a name holds is reported, in order,
// before its call returns.

#include "pc/drives/folder_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host_tree.h"

namespace zv::test {
namespace {

using Kind = pc::FolderChange::Kind;
namespace fs = std::filesystem;

std::string text_of(const pc::FolderChange& change) {
    switch (change.kind) {
        case Kind::added:
            return "added " + change.name;
        case Kind::removed:
            return "removed " + change.name;
        case Kind::entry:
            return "entry " + change.name;
        case Kind::folder:
            return "folder";
        case Kind::lost:
            return "lost";
    }
    return "?";
}

class FolderWatchTest : public ::testing::Test {
  protected:
    FolderWatchTest() {
        host.write("c/A.TXT", "a");
        folder = pc::UniqueFd(::open((host.top() / "c").c_str(), O_PATH | O_DIRECTORY));
    }

    // The reports since the last call, as text, for the watch given.
    std::vector<std::string> reports(int watch) {
        std::vector<std::string> out;
        for (const pc::FolderChange& change : watcher.changes()) {
            EXPECT_EQ(change.watch, watch) << text_of(change);
            out.push_back(text_of(change));
        }
        return out;
    }

    fs::path in_folder(const char* name) const { return host.top() / "c" / name; }

    HostTree host;
    pc::UniqueFd folder;
    pc::FolderWatch watcher;
};

TEST_F(FolderWatchTest, EveryHostChangeIsReportedInOrder) {
    const std::optional<int> watch = watcher.watch(folder.get());
    ASSERT_TRUE(watch.has_value());
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> reported;
    } steps[] = {
        {"a file made empty",
         [&] { ::close(::open(in_folder("NEW.TXT").c_str(), O_CREAT | O_WRONLY, 0666)); },
         {"added NEW.TXT"}},
        {"bytes added",
         [&] {
             const int fd = ::open(in_folder("A.TXT").c_str(), O_WRONLY | O_APPEND);
             ASSERT_EQ(::write(fd, "bc", 2), 2);
             ::close(fd);
         },
         {"entry A.TXT"}},
        {"made read-only", [&] { ::chmod(in_folder("A.TXT").c_str(), 0444); }, {"entry A.TXT"}},
        {"a folder made", [&] { fs::create_directory(in_folder("SUB")); }, {"added SUB"}},
        {"renamed",
         [&] { fs::rename(in_folder("NEW.TXT"), in_folder("long name.txt")); },
         {"removed NEW.TXT", "added long name.txt"}},
        {"renamed over another",
         [&] { fs::rename(in_folder("long name.txt"), in_folder("A.TXT")); },
         {"removed long name.txt", "added A.TXT"}},
        {"moved into its folder",
         [&] { fs::rename(in_folder("A.TXT"), in_folder("SUB/A.TXT")); },
         {"removed A.TXT"}},
        // A change inside a folder below is that folder's, not this one's.
        {"a file written below", [&] { host.write("c/SUB/B.TXT", "b"); }, {}},
        {"removed", [&] { fs::remove_all(in_folder("SUB")); }, {"removed SUB"}},
    };
    EXPECT_TRUE(reports(*watch).empty());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(reports(*watch), step.reported);
    }
}

TEST_F(FolderWatchTest, TheFolderGoneEndsItsWatch) {
    const std::optional<int> watch = watcher.watch(folder.get());
    ASSERT_TRUE(watch.has_value());
    folder.reset();  // a folder still held open goes only once it is let go
    fs::remove_all(host.top() / "c");
    const std::vector<std::string> reported = reports(*watch);
    // The last name removed, then the folder itself and the watch's end.
    EXPECT_EQ(reported, (std::vector<std::string>{"removed A.TXT", "folder", "folder"}));
}

TEST_F(FolderWatchTest, TheSameFolderHasOneWatchAndAnEndedWatchReportsNoMore) {
    const std::optional<int> watch = watcher.watch(folder.get());
    ASSERT_TRUE(watch.has_value());
    const pc::UniqueFd again(::open((host.top() / "c/.").c_str(), O_PATH | O_DIRECTORY));
    EXPECT_EQ(watcher.watch(again.get()), watch);
    watcher.unwatch(*watch);
    host.write("c/LATE.TXT", "late");
    EXPECT_EQ(reports(*watch), (std::vector<std::string>{"folder"}));
}

TEST_F(FolderWatchTest, AFloodOfReportsIsTakenAsOneAndLeavesTheQueueEmpty) {
    const std::optional<int> watch = watcher.watch(folder.get());
    ASSERT_TRUE(watch.has_value());
    for (int i = 0; i < 1500; ++i) {
        host.write("c/F" + std::to_string(i) + ".TXT", "");
    }
    const std::vector<pc::FolderChange> flood = watcher.changes();
    ASSERT_EQ(flood.size(), 1u);
    EXPECT_EQ(text_of(flood.front()), "lost");
    host.write("c/LAST.TXT", "");
    EXPECT_EQ(reports(*watch), (std::vector<std::string>{"added LAST.TXT"}));
}

// A folder some other kernel or process could change unseen is left to
// its times: here one whose entries the kernel makes up as they are read.
TEST_F(FolderWatchTest, OnlyFoldersOfLocalFileSystemsAreWatched) {
    const pc::UniqueFd proc(::open("/proc/self", O_PATH | O_DIRECTORY));
    ASSERT_TRUE(proc.valid());
    EXPECT_FALSE(watcher.watch(proc.get()).has_value());
    pc::watch_folders(false);
    EXPECT_FALSE(watcher.watch(folder.get()).has_value());
    pc::watch_folders(true);
    EXPECT_TRUE(watcher.watch(folder.get()).has_value());
}

}  // namespace
}  // namespace zv::test
