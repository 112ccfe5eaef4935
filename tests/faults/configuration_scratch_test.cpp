// The safe write of ZOR.CFG (through ZOR.$$$, then renamed), as each of the
// three programs makes it: a failed write leaves the old file and no
// scratch file, the program ends as its own trap says; a writable ZOR.$$$
// found there is a leftover and goes; a read-only ZOR.$$$ or a folder of
// that name stays as it was, and ZOR.CFG is written directly.

#include <gtest/gtest.h>

#include <cctype>
#include <tuple>

#include "fault_pc.h"

namespace zv::test {
namespace {

const std::string with_mouse = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n";
const std::string without_mouse = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
const std::string scratch_bytes = "junk";

struct Writer {
    const char* what;
    bool mouse_driver;
    const std::string* before;  // ZOR.CFG before the run
    std::string after;          // what the program writes there
    pc::ProgramOutcome (*run)(TestPc& pc);
    // A row the program shows when the write failed (empty: the situation's
    // one-line report instead), and the start of row 1 when the write
    // succeeded and the run went on (empty: not checked).
    std::string failure_row;
    std::string success_row;
};

const std::string menu_title = "        ***  Zorvant  MAGIC  MAIN  MENU  ***";

const Writer writers[] = {
    {"the configuration screen", true, &without_mouse,
     "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n1\r\n",
     [](TestPc& pc) {
         pc.type("SD");
         pc.wait(30);
         return pc.run("zorvant", " CFG");
     },
     std::string(reinstall_row), menu_title},
    // Without a mouse driver the menu and the saver write "NO MOUSE" back.
    {"the menu", false, &with_mouse, without_mouse,
     [](TestPc& pc) {
         pc.wait(5);
         return pc.run("zor");
     },
     std::string(error_box_row), menu_title},
    {"the saver", false, &with_mouse, without_mouse,
     [](TestPc& pc) {
         pc.wait(5);
         return pc.run("zorsav");
     },
     "", ""},
};

enum class Scratch { none, leftover, read_only_file, folder };

struct Situation {
    const char* what;
    Scratch scratch;
    bool read_only_configuration;
    bool full_disk;
    bool written;
    const char* report;  // the saver's one-line report when not written
};

const Situation situations[] = {
    {"read-only ZOR.CFG", Scratch::none, true, false, false, "Permission denied"},
    {"full disk", Scratch::none, false, true, false, "Disk full"},
    {"full disk, leftover ZOR.$$$", Scratch::leftover, false, true, false, "Disk full"},
    {"leftover ZOR.$$$", Scratch::leftover, false, false, true, ""},
    {"read-only ZOR.$$$", Scratch::read_only_file, false, false, true, ""},
    {"folder ZOR.$$$", Scratch::folder, false, false, true, ""},
};

// C:\ZORVANT without ZOR.CFG, the scratch name and the error log, which
// the cases check on their own.
HostTree others(const FaultPc& fault) {
    HostTree tree = fault.menu_directory();
    for (auto entry = tree.begin(); entry != tree.end();) {
        const std::string& name = entry->first;
        const bool own = name == "ZOR.CFG" || name == "ZOR.ERR" || name.starts_with("ZOR.$$$");
        entry = own ? tree.erase(entry) : std::next(entry);
    }
    return tree;
}

HostTree scratch_tree(const FaultPc& fault) {
    HostTree tree;
    for (const auto& [name, bytes] : fault.menu_directory()) {
        if (name.starts_with("ZOR.$$$")) {
            tree[name] = bytes;
        }
    }
    return tree;
}

class ConfigurationScratch
    : public ::testing::TestWithParam<std::tuple<const Writer*, const Situation*>> {};

TEST_P(ConfigurationScratch, NoScratchFileStaysBehindAndNoneOfAnotherIsTouched) {
    const Writer& writer = *std::get<0>(GetParam());
    const Situation& situation = *std::get<1>(GetParam());
    FaultPc fault(situation.full_disk ? std::optional<std::int64_t>(0) : std::nullopt,
                  writer.mouse_driver);
    TestPc& pc = fault.pc();
    pc.write_file("C:\\ZORVANT\\ZOR.CFG", *writer.before);
    switch (situation.scratch) {
        case Scratch::none:
            break;
        case Scratch::leftover:
            pc.write_file("C:\\ZORVANT\\ZOR.$$$", scratch_bytes);
            break;
        case Scratch::read_only_file:
            pc.write_file("C:\\ZORVANT\\ZOR.$$$", scratch_bytes);
            fault.set_read_only("ZORVANT/ZOR.$$$", true);
            break;
        case Scratch::folder:
            pc.write_file("C:\\ZORVANT\\ZOR.$$$\\KEEP.TXT", scratch_bytes);
            break;
    }
    if (situation.read_only_configuration) {
        fault.set_read_only("ZORVANT/ZOR.CFG", true);
    }
    const HostTree other_files = others(fault);
    const HostTree scratch_before = scratch_tree(fault);
    const HostTree outside = fault.outside_menu_directory();

    const pc::ProgramOutcome outcome = writer.run(pc);

    const ScreenRows rows = screen_rows(pc.machine());
    if (situation.written) {
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), writer.after);
        EXPECT_EQ(outcome.message, "");
        if (!writer.success_row.empty()) {
            EXPECT_EQ(rows[0].substr(0, writer.success_row.size()), writer.success_row);
        }
    } else {
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), *writer.before);
        if (writer.failure_row.empty()) {
            EXPECT_NE(outcome.message.find(situation.report), std::string::npos) << outcome.message;
        } else {
            EXPECT_TRUE(shows_row(rows, writer.failure_row));
        }
    }
    if (situation.scratch == Scratch::read_only_file || situation.scratch == Scratch::folder) {
        EXPECT_EQ(scratch_tree(fault), scratch_before);
    } else {
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR.$$$"));
    }
    EXPECT_EQ(others(fault), other_files);
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigurationScratch,
    ::testing::Combine(::testing::Values(&writers[0], &writers[1], &writers[2]),
                       ::testing::Values(&situations[0], &situations[1], &situations[2],
                                         &situations[3], &situations[4], &situations[5])),
    [](const auto& test) {
        std::string name =
            std::string(std::get<0>(test.param)->what) + " " + std::get<1>(test.param)->what;
        for (char& character : name) {
            if (!std::isalnum(static_cast<unsigned char>(character))) {
                character = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace zv::test
