// ZOR.EXE's pointer loop in DOSBox gives the processor back: a pass that
// finds nothing new waits for the next interrupt, so an idle menu makes a
// pass or two per timer tick where polling without pause makes thousands.
// PASSES (dos/tools) counts the passes (int 33h function 8 calls) and the
// timer ticks in which they came.

#include <cstdio>
#include <string>

#include "support/dosbox.h"

namespace zv::test {
namespace {

TEST(PointerLoopInDosBox, MakesFewPassesPerTimerTickWhileNothingHappens) {
    ZV_NEED_DOSBOX();
    DosBox dosbox;
    dosbox.insert_distribution_disk();
    // The configuration screen switches the mouse on and starts the menu;
    // the key 91 ticks (5 s) after KEYLATER ends it.
    ASSERT_TRUE(dosbox.run({"A:", "T:\\KEYS \\r", "ZORVANT", "T:\\PASSES", "T:\\KEYLATER 91 x",
                            "T:\\KEYS MD", "CALL ZORVANT CFG", "T:\\PASSES C:\\PASSES.TXT"}));
    const std::string counts = dosbox.read_file('C', "PASSES.TXT").value_or("");
    long passes = 0;
    long ticks = 0;
    ASSERT_EQ(std::sscanf(counts.c_str(), "%ld %ld", &passes, &ticks), 2) << counts;
    EXPECT_EQ(dosbox.read_file('C', "ZORVANT\\ZOR.CFG"), "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
    // The menu waited for at least two seconds of its five.
    EXPECT_GE(ticks, 36) << counts;
    EXPECT_LE(passes, 3 * ticks) << counts;
}

}  // namespace
}  // namespace zv::test
