// ZOR.CFG as the command tool reads and writes it.

#include "zorvant/configuration_file.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace zv::test {
namespace {

using namespace zorvant;

const char* const path = "C:\\ZORVANT\\ZOR.CFG";
const char* const scratch = "C:\\ZORVANT\\ZOR.$$$";

TEST(ConfigurationFile, TheDefaultsAreThirtyTwoBytes) {
    TestPc pc;
    pc.make_directory("C:\\ZORVANT");
    write_configuration(pc.machine(), path, scratch, Configuration{});
    EXPECT_EQ(pc.read_file(path), "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n");
    // 3 + 9 + 7 + 10 + 3 bytes, with the CR and LF of each line counted.
    EXPECT_EQ(pc.read_file(path)->size(), 32u);
}

TEST(ConfigurationFile, LinesAreTakenWholeAndExtraLinesIgnored) {
    TestPc pc;
    pc.write_file(path, "d\r\nMy Menu, \"x\"\r\nNO SOUND \r\nMOUSE\r\n 3\r\nEXTRA\r\nMORE\r\n");
    Configuration config;
    read_configuration(pc.machine(), path, config, 2);
    EXPECT_EQ(config.install_drive, "d");
    EXPECT_EQ(config.install_dir_name, "My Menu, \"x\"");
    // The blank behind NO SOUND and the one before the 3 are kept, since reading does not trim;
    // the form is what replaces such values, when D is pressed.
    EXPECT_EQ(config.sound_setting, "NO SOUND ");
    EXPECT_EQ(config.mouse_setting, "MOUSE");
    EXPECT_EQ(config.saver_minutes, " 3");

    // Written back unchanged; the extra lines are gone.
    write_configuration(pc.machine(), path, scratch, config);
    EXPECT_EQ(pc.read_file(path), "d\r\nMy Menu, \"x\"\r\nNO SOUND \r\nMOUSE\r\n 3\r\n");
}

TEST(ConfigurationFile, NoMouseDriverMeansNoMouseInMemoryOnly) {
    TestPc pc;
    const std::string bytes = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n";
    pc.write_file(path, bytes);
    Configuration config;
    // The 0 in place of the 2 above is what turns MOUSE into NO MOUSE; with 2 the word stays as it
    // is in the file.
    read_configuration(pc.machine(), path, config, 0);
    EXPECT_EQ(config.mouse_setting, "NO MOUSE");
    // Reading must not save the changed setting, or the MOUSE line would be lost for a later run
    // with a driver.
    EXPECT_EQ(pc.read_file(path), bytes);
}

}  // namespace
}  // namespace zv::test
