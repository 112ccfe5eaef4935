// ZOR.CFG's lines as the three programs read them, whatever ends them: CR
// LF, a CR alone or an LF alone.

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace zv {
namespace {

using test::TestPc;

TEST(ConfigurationLineEnds, EachLineEndEndsALineForEveryProgram) {
    const struct {
        const char* what;
        const char* bytes;
    } files[] = {
        {"CR LF", "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n3\r\n"},
        {"CR alone", "C\rZORVANT\rNO SOUND\rNO MOUSE\r3\r"},
        {"LF alone", "C\nZORVANT\nNO SOUND\nNO MOUSE\n3\n"},
        {"all three, the last line without one", "C\rZORVANT\r\nNO SOUND\nNO MOUSE\r3"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        TestPc pc;
        pc.install_system();
        pc.write_file("C:\\ZORVANT\\ZOR.CFG", file.bytes);
        pc.set_current("C:\\ZORVANT");
        // The menu comes up, not its error box.
        pc.wait(30);
        EXPECT_EQ(pc.run("zor").message, "");
        EXPECT_EQ(pc.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR.ERR"));
        // The saver runs until a key, then starts the menu.
        pc.wait(1);
        pc.key("x");
        pc.wait(30);
        EXPECT_EQ(pc.run("zorsav").message, "");
        EXPECT_EQ(pc.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
        // The configuration screen saves the five values it read as they were.
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"), file.bytes) << "left as it was";
        pc.wait(1);
        pc.key("d");
        pc.wait(30);
        EXPECT_EQ(pc.run("zorvant", " CFG").message, "");
        EXPECT_EQ(pc.read_file("C:\\ZORVANT\\ZOR.CFG"),
                  "C\r\nZORVANT\r\nNO SOUND\r\nNO MOUSE\r\n3\r\n");
    }
}

}  // namespace
}  // namespace zv
