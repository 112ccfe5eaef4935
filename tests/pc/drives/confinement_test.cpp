// No DOS path, however written, reaches a host file or folder outside its
// drive's folder. Drive C lies deep in the tree so that ".." chains that
// escaped would land on bait files we own, never on the real system.

#include <gtest/gtest.h>

#include <map>

#include "fs_fixture.h"
#include "pc/drives/beneath.h"
#include "support/exchange_race.h"

namespace zv::test {
namespace {

using pc::DosError;
using pc::OpenMode;
namespace fs = std::filesystem;

const std::string drive_folder = "w/x/y/z/c";
const std::string secret = "TOP SECRET";

// Whether the kernel resolves paths beneath the drive (true) or our walk does.
class ConfinementTest : public FileSystemTest, public ::testing::WithParamInterface<bool> {
  protected:
    ConfinementTest() {
        pc::use_kernel_beneath(GetParam());
        map(2, drive_folder);
        host.write("secret.txt", secret);                  // five levels up
        host.write("w/x/y/etc/passwd", secret);            // \..\..\etc\passwd
        host.write("w/x/y/z/outside/secret.txt", secret);  // a sibling of the drive
        host.write("w/x/y/z/outside/dir/keep.txt", secret);
        host.write("w/x/y/z/cx/secret.txt", secret);  // its name begins as the drive's
        host.write(drive_folder + "/INSIDE.TXT", "inside");
        host.write(drive_folder + "/SUB/HERE.TXT", "here");
        link("../outside/secret.txt", "OUTFILE");
        link("../outside", "OUTDIR");
        link((host.top() / "w/x/y/z/outside").string(), "ABSOUT");  // absolute
        link("../outside/created.txt", "DANGLE");                   // not there yet
        link("../outside/newdir", "DANGDIR");
        link("..", "LOOPUP");
        link("../outside/secret.txt", "out link.txt");  // seen as OUD7FB~1.TXT
        link("../../outside", "SUB/UP2");
        link("INSIDE.TXT", "INLINK");
        link("SUB", "INDIR");
        link(".", "SELF");
        const std::string drive = fs::canonical(host.top() / drive_folder).string();
        link(drive + "/INSIDE.TXT", "ABSIN");  // absolute, and inside
        link(drive + "/SUB", "ABSSUB");
        link(drive + "/../outside/secret.txt", "ABSUP");  // absolute, and out again
        link(drive + "x/secret.txt", "ABSNEAR");          // a sibling sharing the prefix
    }

    ~ConfinementTest() override { pc::use_kernel_beneath(true); }

    void link(const std::string& target, const std::string& name) {
        host.symlink(target, drive_folder + "/" + name);
    }

    // Everything of the tree outside the drive's folder.
    std::map<std::string, std::string> outside() const {
        auto tree = host.snapshot("");
        std::erase_if(
            tree, [](const auto& entry) { return entry.first.rfind(drive_folder + "/", 0) == 0; });
        return tree;
    }

    // Every operation on a path; whatever succeeds must stay inside.
    void attack(const std::string& path) {
        const fs::path root = fs::canonical(host.top() / drive_folder);
        for (const OpenMode mode : {OpenMode::read, OpenMode::read_write}) {
            const auto handle = dos.open(path, mode);
            if (handle.ok()) {
                if (mode == OpenMode::read) {
                    EXPECT_NE(dos.read(handle.value, 100).value, secret);
                } else {
                    dos.write(handle.value, "X");
                }
                dos.close(handle.value);
            }
        }
        const auto created = dos.create(path);
        if (created.ok()) {
            dos.write(created.value, "X");
            dos.close(created.value);
        }
        dos.remove(path);
        if (dos.rename(path, "\\MOVED.TXT") == DosError::none) {
            dos.rename("\\MOVED.TXT", path);
        }
        if (dos.rename("\\INSIDE.TXT", path) == DosError::none) {
            host.write(drive_folder + "/INSIDE.TXT", "inside");
        }
        dos.make_directory(path);
        dos.remove_directory(path);
        if (dos.change_directory(path) == DosError::none) {
            const auto current = dos.host_path("C:.");
            EXPECT_TRUE(current.ok() && is_inside(root, current.value)) << path;
            dos.change_directory("C:\\");
        }
        for (const auto& entry :
             dos.find(path, pc::attribute::directory | pc::attribute::hidden).value) {
            EXPECT_NE(entry.name, "SECRET.TXT") << path;
            EXPECT_NE(entry.name, "PASSWD") << path;
            EXPECT_NE(entry.name, "KEEP.TXT") << path;
        }
        dos.attributes(path);
        const auto host_path = dos.host_path(path);
        if (host_path.ok()) {
            EXPECT_TRUE(is_inside(root, host_path.value)) << path << " " << host_path.value;
        }
    }

    static bool is_inside(const fs::path& root, const fs::path& path) {
        const auto relative = fs::weakly_canonical(path).lexically_relative(root);
        return !relative.empty() && *relative.begin() != "..";
    }
};

TEST_P(ConfinementTest, HostilePathsReachNothingOutside) {
    const std::string long_name(300, 'A');
    const std::vector<std::string> hostile = {
        "..\\outside\\secret.txt",
        "\\..\\outside\\secret.txt",
        "..\\..\\..\\..\\..\\secret.txt",
        "\\..\\..\\etc\\passwd",
        "C:..\\..",
        "C:..\\outside\\secret.txt",
        "C:\\..\\OUTSIDE\\SECRET.TXT",
        "a/../../outside/secret.txt",
        "SUB/../../outside/secret.txt",
        "SUB\\..\\..\\..\\..\\..\\..\\..\\..\\..\\secret.txt",
        "..",
        "\\..",
        "C:\\..\\OUTSIDE",
        ".\\..\\outside\\dir",
        "...\\outside\\secret.txt",
        "....\\secret.txt",
        "..\\..\\etc\\passwd",
        "\\\\?\\C:\\..\\outside",
        "\\\\server\\share\\secret.txt",
        "//outside/secret.txt",
        std::string("SUB\0\\..\\..\\outside\\secret.txt", 29),
        std::string("..\0\\outside", 11),
        std::string("INSIDE.TXT\0../../secret.txt", 27),
        "C:\\" + long_name,
        "C:\\" + long_name + "\\..\\..\\secret.txt",
        long_name + "/../../../outside/secret.txt",
        "OUTFILE",
        "OUTDIR",
        "OUTDIR\\secret.txt",
        "OUTDIR\\dir\\keep.txt",
        "OUTDIR\\*.*",
        "OUTDIR\\NEW.TXT",
        "ABSOUT\\secret.txt",
        "ABSOUT\\NEWDIR",
        "DANGLE",
        "DANGDIR",
        "DANGDIR\\X.TXT",
        "LOOPUP\\outside\\secret.txt",
        "LOOPUP\\secret.txt",
        "LOOPUP",
        "OUD7FB~1.TXT",
        "SUB\\UP2\\secret.txt",
        "SUB\\UP2",
        "INDIR\\..\\..\\outside\\secret.txt",
        "INDIR\\UP2\\secret.txt",
        "SELF\\..\\..\\outside\\secret.txt",
        "SELF\\SELF\\OUTDIR\\secret.txt",
        "C:\\*\\..\\..",
        "..\\*.*",
        "\\..\\..\\*.*",
        "outside\\..\\..\\outside\\secret.txt",
        "ABSUP",
        "ABSNEAR",
        "ABSSUB\\UP2\\secret.txt",
    };
    ASSERT_GE(hostile.size(), 30u);
    const auto before = outside();
    for (const auto& path : hostile) {
        attack(path);
        ASSERT_EQ(outside(), before) << "after " << path;
    }
}

TEST_P(ConfinementTest, LinksOutActAsAbsentAndBlockTheirNames) {
    EXPECT_EQ(dos.open("OUTFILE", OpenMode::read).error, DosError::file_not_found);
    EXPECT_EQ(dos.open("OUD7FB~1.TXT", OpenMode::read).error, DosError::file_not_found);
    EXPECT_EQ(dos.open("OUTDIR\\secret.txt", OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.open("SUB\\UP2\\secret.txt", OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.change_directory("ABSOUT"), DosError::path_not_found);
    EXPECT_EQ(dos.remove("OUTFILE"), DosError::file_not_found);
    // Creating through a link out must not create its target.
    EXPECT_EQ(dos.create("DANGLE").error, DosError::access_denied);
    EXPECT_EQ(dos.create("OUTFILE").error, DosError::access_denied);
    EXPECT_EQ(dos.make_directory("DANGDIR"), DosError::access_denied);
    EXPECT_EQ(dos.rename("INSIDE.TXT", "DANGLE"), DosError::access_denied);
    EXPECT_FALSE(host.exists("w/x/y/z/outside/created.txt"));
    EXPECT_FALSE(host.exists("w/x/y/z/outside/newdir"));
    EXPECT_EQ(host.read("w/x/y/z/outside/secret.txt"), secret);
    EXPECT_EQ(names("*.*", pc::attribute::directory | pc::attribute::hidden),
              (std::vector<std::string>{"ABSIN", "ABSSUB", "INDIR", "INLINK", "INSIDE.TXT", "SELF",
                                        "SUB"}));
}

TEST_P(ConfinementTest, LinksThatStayInsideWork) {
    EXPECT_EQ(dos_read("INLINK"), "inside");
    EXPECT_EQ(dos_read("INDIR\\HERE.TXT"), "here");
    EXPECT_EQ(dos_read("SELF\\SELF\\INSIDE.TXT"), "inside");
    EXPECT_EQ(dos_read("ABSIN"), "inside");
    EXPECT_EQ(dos_read("ABSSUB\\HERE.TXT"), "here");
    EXPECT_EQ(dos_write("INDIR\\NEW.TXT", "new"), DosError::none);
    EXPECT_EQ(host.read(drive_folder + "/SUB/NEW.TXT"), "new");
    EXPECT_EQ(dos.change_directory("INDIR"), DosError::none);
    EXPECT_EQ(dos_read("HERE.TXT"), "here");
    // Removing a link removes the link, not what it names.
    EXPECT_EQ(dos.remove("\\INLINK"), DosError::none);
    EXPECT_FALSE(host.exists(drive_folder + "/INLINK"));
    EXPECT_EQ(host.read(drive_folder + "/INSIDE.TXT"), "inside");
    EXPECT_EQ(dos.remove_directory("\\INDIR"), DosError::remove_current_directory);
    EXPECT_EQ(dos.change_directory("\\"), DosError::none);
    EXPECT_EQ(dos.remove_directory("\\INDIR"), DosError::access_denied);
    EXPECT_TRUE(host.exists(drive_folder + "/SUB/HERE.TXT"));
}

TEST_P(ConfinementTest, DriveFolderThatIsGoneFailsCleanly) {
    fs::remove_all(host.top() / drive_folder);
    EXPECT_EQ(dos.open("INSIDE.TXT", OpenMode::read).error, DosError::path_not_found);
    EXPECT_EQ(dos.create("NEW.TXT").error, DosError::path_not_found);
    EXPECT_EQ(dos.find("*.*", 0).error, DosError::path_not_found);
    EXPECT_EQ(dos.free_bytes(2), 0u);
}

INSTANTIATE_TEST_SUITE_P(Resolution, ConfinementTest, ::testing::Values(true, false),
                         resolution_name);

}  // namespace
}  // namespace zv::test
