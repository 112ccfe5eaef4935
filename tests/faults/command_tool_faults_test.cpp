// The command tool on a full disk and with read-only files: each refusal of
// DOS ends on the tool's own failure screen, the run ends normally, and
// nothing outside C:\ZORVANT changes.

#include <gtest/gtest.h>

#include "fault_pc.h"

namespace zv::test {
namespace {

const std::string configuration = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
const std::string old_entry = "@echo off\r\nOLD\r\n";

// The advice screen the tool's trap ends on, once its pauses have run out
// (queue a wait_out_advice after the keys of the run).
void wait_out_advice(TestPc& pc) {
    pc.wait(30);
}

void expect_advice(TestPc& pc) {
    const ScreenRows rows = screen_rows(pc.machine());
    EXPECT_TRUE(shows_row(rows, reinstall_row));
    EXPECT_TRUE(shows_row(rows, missing_file_row));
}

TEST(InstallationFaults, UpgradeOnAFullDiskEndsOnTheAdviceAndInstallsAgainNextTime) {
    FaultPc fault(-50);  // over-full: the first batch file cannot be written back whole
    TestPc& pc = fault.pc();
    const HostTree outside = fault.outside_menu_directory();
    pc.set_current("C:\\ZORVANT");
    pc.key("x");
    wait_out_advice(pc);
    const auto outcome = pc.run("zorvant", " INSTALL");
    EXPECT_EQ(outcome.exit_code, 0);
    expect_advice(pc);
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZORINSTL.DAT"));  // the next start installs again
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

TEST(InstallationFaults, FirstInstallationOntoAFullDiskEndsOnTheAdvice) {
    TestPcOptions options;
    options.c_size_limit = 150;  // not even the program files fit
    TestPc pc(options);
    pc.add_drive('A');
    pc.write_program_images("A:\\");
    const HostTree distribution = host_tree(pc.host_folder('A'));
    pc.set_current("A:\\");
    pc.key("x");
    wait_out_advice(pc);
    const auto outcome = pc.run("zorvant");
    EXPECT_EQ(outcome.exit_code, 0);
    expect_advice(pc);
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZORINSTL.DAT"));
    EXPECT_EQ(host_tree(pc.host_folder('A')), distribution);
    // Nothing but C:\ZORVANT was made on drive C.
    EXPECT_TRUE(host_tree(pc.host_folder('C'), pc.host_folder('C') / "ZORVANT").empty());
    EXPECT_TRUE(pc.exists("C:\\ZORVANT"));
}

TEST(InstallationFaults, ReadOnlyConfigurationFailsTheUpgradeAndStaysAsItWas) {
    FaultPc fault(std::nullopt);
    TestPc& pc = fault.pc();
    fault.set_read_only("ZORVANT/ZOR.CFG", true);
    const HostTree outside = fault.outside_menu_directory();
    pc.set_current("C:\\ZORVANT");
    pc.key("x");
    wait_out_advice(pc);
    pc.run("zorvant", " INSTALL");
    expect_advice(pc);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), configuration);
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

// The make command: the not-found screen, which names the program's place.
class EntryFaults : public ::testing::Test {
  protected:
    void make_entry(FaultPc& fault) {
        TestPc& pc = fault.pc();
        outside = fault.outside_menu_directory();
        capture_at_key_wait(pc, shown);
        pc.key("x");
        pc.run("zorvant", " MYGAME C ZORVANT ZOR");
        ASSERT_EQ(shown.size(), 25u);
        EXPECT_TRUE(shows_row(shown, program_not_found_row("ZOR"))) << shown[9];
        EXPECT_TRUE(shows_row(shown, "on the  [C:]  drive"));
        EXPECT_TRUE(shows_row(shown, "within the [\\ZORVANT]  directory"));
        EXPECT_EQ(fault.outside_menu_directory(), outside);
    }

    HostTree outside;
    ScreenRows shown;
};

TEST_F(EntryFaults, AFullDiskLeavesNoHalfWrittenEntry) {
    FaultPc fault(100);  // the batch header fits, the rest does not
    make_entry(fault);
    EXPECT_FALSE(fault.pc().exists("C:\\ZORVANT\\MYGAME.BAT"));
}

TEST_F(EntryFaults, AFullDiskKeepsTheEntryThatWasToBeReplaced) {
    FaultPc fault(100);
    fault.pc().write_file("C:\\ZORVANT\\MYGAME.BAT", old_entry);
    fault.pc().key("o");  // overwrite
    make_entry(fault);
    EXPECT_EQ(fault.pc().read_file("C:\\ZORVANT\\MYGAME.BAT"), old_entry);
    EXPECT_FALSE(fault.pc().exists("C:\\ZORVANT\\MYGAME.BAK"));
}

// Refused before the overwrite question: the backup could not be replaced.
TEST_F(EntryFaults, AReadOnlyBackupStopsTheReplacementWithBothFilesKept) {
    FaultPc fault(std::nullopt);
    fault.pc().write_file("C:\\ZORVANT\\MYGAME.BAT", old_entry);
    fault.pc().write_file("C:\\ZORVANT\\MYGAME.BAK", "backup");
    fault.set_read_only("ZORVANT/MYGAME.BAK", true);
    make_entry(fault);
    EXPECT_EQ(fault.pc().read_file("C:\\ZORVANT\\MYGAME.BAT"), old_entry);
    EXPECT_EQ(fault.pc().read_file("C:\\ZORVANT\\MYGAME.BAK"), "backup");
}

TEST(DeleteFaults, AReadOnlyEntryEndsOnTheAdviceAndStays) {
    FaultPc fault(std::nullopt);
    TestPc& pc = fault.pc();
    pc.write_file("C:\\ZORVANT\\MYGAME.BAT", old_entry);
    fault.set_read_only("ZORVANT/MYGAME.BAT", true);
    const HostTree outside = fault.outside_menu_directory();
    pc.key("x");  // confirms the deletion
    wait_out_advice(pc);
    pc.run("zorvant", " DEL MYGAME");
    expect_advice(pc);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\MYGAME.BAT"), old_entry);
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

TEST(DeleteFaults, AnEntryIsDeletedOnAFullDisk) {
    FaultPc fault(-50);
    TestPc& pc = fault.pc();
    pc.write_file("C:\\ZORVANT\\MYGAME.BAT", old_entry);
    ScreenRows deleted;
    pc.key("x");
    capture_at_key_wait(pc, deleted);
    pc.key("x");
    pc.run("zorvant", " DEL MYGAME");
    EXPECT_TRUE(shows_row(deleted, "I have now deleted the ZOR file named   [MYGAME.BAT]"));
    EXPECT_FALSE(pc.exists("C:\\ZORVANT\\MYGAME.BAT"));
}

TEST(ConfigurationFaults, AReadOnlyFileEndsTheFormOnTheAdviceAndStays) {
    FaultPc fault(std::nullopt);
    TestPc& pc = fault.pc();
    fault.set_read_only("ZORVANT/ZOR.CFG", true);
    const HostTree outside = fault.outside_menu_directory();
    pc.type("SD");
    wait_out_advice(pc);
    pc.run("zorvant", " CFG");
    expect_advice(pc);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), configuration);
    EXPECT_EQ(fault.outside_menu_directory(), outside);
}

TEST(ConfigurationFaults, AFullDiskKeepsTheOldSettingsReadable) {
    FaultPc fault(0);  // "NO SOUND" is three bytes longer than "SOUND"
    TestPc& pc = fault.pc();
    const HostTree outside = fault.outside_menu_directory();
    pc.type("SD");
    wait_out_advice(pc);
    pc.run("zorvant", " CFG");
    expect_advice(pc);
    EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), configuration);
    EXPECT_EQ(fault.outside_menu_directory(), outside);

    // The tool still reads its settings: HELP shows help, not the advice.
    pc.key("x");
    pc.run("zorvant", " HELP");
    EXPECT_FALSE(shows_row(screen_rows(pc.machine()), reinstall_row));
}

}  // namespace
}  // namespace zv::test
