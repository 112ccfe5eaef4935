// The Platform of the real PC, in DOSBox: the same console and file routines
// give the same screen and the same files as on the emulated PC; the trap
// absorbs failures without leaking; in-place starts do not nest.

#include <fstream>
#include <sstream>

#include "support/dosbox.h"
#include "support/emulated_pc.h"

namespace zv::test {
namespace {

TEST(DosPlatform, ConsoleShowsWhatTheEmulatedPcShows) {
    ZV_NEED_DOSBOX();
    DosBox dosbox;
    // Keys typed ahead: two letters, F1 (extended) and Enter.
    ASSERT_TRUE(dosbox.run({"T:\\KEYS ab\\k3B\\r", "T:\\CONSOLE SHOT.BIN"}));
    const ScreenDump real{dosbox.read_file('C', "SHOT.BIN").value_or("")};
    ASSERT_TRUE(real.valid());

    EmulatedPc emulated;
    for (const pc::Keystroke key : {pc::Keystroke{'a', 0}, pc::Keystroke{'b', 0},
                                    pc::Keystroke{0, 0x3B}, pc::Keystroke{'\r', 0x1C}}) {
        emulated.machine().keyboard().push(key);
    }
    emulated.run("console");
    const ScreenDump expected{emulated.screen_dump()};

    EXPECT_EQ(screen_differences(expected, real), "");
    EXPECT_EQ(real.row(12).substr(0, 19), "keys: 61 62 003B 0D");
    EXPECT_EQ(real.row(21).substr(0, 15), "scrolled line 1");
    EXPECT_EQ(real.row_attributes(21)[0], '\x19');
    EXPECT_EQ(real.row(1).substr(0, 16), "Yellow on blue, ");
    EXPECT_EQ(real.row_attributes(1)[16], '\xA4');  // blinking red on green
}

TEST(DosPlatform, FilesAndFailuresAsOnTheEmulatedPc) {
    ZV_NEED_DOSBOX();
    const std::string lf_text =
        "one\ntwo\r\nthree\x1A"
        "after the end\r\n";
    // The CR LF after the long line comes in two of the real PC's reads.
    const std::string cr_text = std::string(127, 'x') + "\r\nCR\rLF\nCR LF\r\n\rLAST\r";
    DosBox dosbox;
    dosbox.write_file('C', "LF.TXT", lf_text);
    dosbox.write_file('C', "CR.TXT", cr_text);
    ASSERT_TRUE(dosbox.run({"T:\\FILES"}));

    EmulatedPc emulated;
    std::ofstream(emulated.drive('C') / "LF.TXT", std::ios::binary) << lf_text;
    std::ofstream(emulated.drive('C') / "CR.TXT", std::ios::binary) << cr_text;
    emulated.run("files");

    const std::string log = dosbox.read_file('C', "LOG.TXT").value_or("");
    EXPECT_EQ(log, files_below(emulated.drive('C'))["LOG.TXT"]);
    EXPECT_EQ(files_below(dosbox.drive('C')), files_below(emulated.drive('C')));
    for (const char* line :
         {" step 0 failed with 53\r\n", " step 1 failed with 76\r\n",
          "[made by append] step 6 failed with 62\r\n", "[one][two][three] step 7 done\r\n",
          " step 8 failed with 58\r\n", " step 12 failed with 75\r\n",
          " step 18 failed with 64\r\n", " step 19 failed with 54\r\n",
          " step 20 failed with 52\r\n", "[hello] step 22 done\r\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_NE(log.find("[" + std::string(127, 'x') + "][CR][LF][CR LF][][LAST] step 23 done\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(dosbox.read_file('C', "OUT.TXT"),
              "first, with a comma\r\n\r\nno line end appended\r\n");
}

TEST(DosPlatform, RandomFractionsForAFewSeeds) {
    ZV_NEED_DOSBOX();
    DosBox dosbox;
    ASSERT_TRUE(dosbox.run({"T:\\DRAWS"}));
    EXPECT_EQ(dosbox.read_file('C', "DRAWS.TXT"),
              "0 E124B60000000000 8B9A740000000000 64E1B30000000000\r\n"
              "1250 842B840000000000 6379E00000000000 B31E030000000000\r\n"
              "3240000 DE848D0000000000 A87B470000000000 D252C30000000000\r\n"
              "8639999 D4AB640000000000 BE96050000000000 BACC090000000000\r\n"
              "-150 A1D7160000000000 20E10E0000000000 26B9E00000000000\r\n");
}

TEST(DosPlatform, TrapAbsorbsAHundredFailuresWithoutLeaking) {
    ZV_NEED_DOSBOX();
    DosBox dosbox;
    ASSERT_TRUE(dosbox.run({"T:\\TRAPTEST"}));
    const std::string report = dosbox.read_file('C', "TRAPTEST.TXT").value_or("");
    std::istringstream lines(report);
    std::string caught, code, first, last, kept;
    std::getline(lines, caught);
    std::getline(lines, code);
    std::getline(lines, first);
    std::getline(lines, last);
    std::getline(lines, kept);
    EXPECT_EQ(caught, "caught 100\r");
    EXPECT_EQ(code, "code 53 at 203\r");
    ASSERT_EQ(first.substr(0, 20), "blocks at the first ");
    EXPECT_EQ(last, "blocks at the last " + first.substr(20)) << report;
    EXPECT_EQ(kept, "kept through failure 99 of the trap test\r");
}

TEST(DosPlatform, HundredInPlaceStartsLeaveFreeMemoryAsItWas) {
    ZV_NEED_DOSBOX();
    DosBox dosbox;
    ASSERT_TRUE(dosbox.run({"T:\\RESTART"}));
    const std::string report = dosbox.read_file('C', "RESTART.TXT").value_or("");
    std::istringstream lines(report);
    std::string starts, first, last;
    std::getline(lines, starts);
    std::getline(lines, first);
    std::getline(lines, last);
    EXPECT_EQ(starts, "starts 100\r");
    ASSERT_EQ(first.substr(0, 24), "free at the first start ");
    EXPECT_EQ(last, "free at the last start " + first.substr(24)) << report;
}

}  // namespace
}  // namespace zv::test
