// int 21h answers as DOS gives them: carry and AX, the DTA and its find
// record, the current directory buffer, the drive probe, vectors, the PSP.

#include <gtest/gtest.h>
#include <unistd.h>

#include "machine_fixture.h"

namespace zv::pc {
namespace {

class DosCallTest : public MachineTest {
  protected:
    Registers dos(std::uint16_t ax, std::uint16_t dx = 0) {
        Registers r;
        r.ax = ax;
        r.dx = dx;
        return call(0x21, r);
    }
    // Puts an ASCIIZ text into the scratch area; DS:DX point at it.
    Registers with_text(std::uint16_t ax, const std::string& text) {
        const FarAddress where = machine().scratch();
        for (std::size_t i = 0; i < text.size(); ++i) {
            machine().poke(where.plus(static_cast<std::uint16_t>(i)),
                           static_cast<std::uint8_t>(text[i]));
        }
        machine().poke(where.plus(static_cast<std::uint16_t>(text.size())), 0);
        Registers r;
        r.ax = ax;
        r.ds = where.segment;
        r.dx = where.offset;
        return r;
    }
    std::string bytes_at(FarAddress where, std::size_t count) {
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes.push_back(
                static_cast<char>(machine().peek(where.plus(static_cast<std::uint16_t>(i)))));
        }
        return bytes;
    }
    std::uint32_t dword_at(FarAddress where) {
        return machine().peek_word(where) |
               (static_cast<std::uint32_t>(machine().peek_word(where.plus(2))) << 16);
    }
};

TEST_F(DosCallTest, SelectAndReportTheCurrentDrive) {
    EXPECT_EQ(dos(0x1900).al(), 2) << "the machine starts on C:";
    EXPECT_EQ(dos(0x0E00, 3).al(), 26);
    EXPECT_EQ(dos(0x1900).al(), 3);
    EXPECT_EQ(dos(0x0E00, 9).al(), 26) << "an absent drive answers the same";
    EXPECT_EQ(dos(0x1900).al(), 3) << "and is not selected";
}

TEST_F(DosCallTest, DriveParameterBlockProbeAnswersPresentAndAbsentDrives) {
    EXPECT_EQ(dos(0x3200, 3).al(), 0);  // C:
    EXPECT_EQ(dos(0x3200, 4).al(), 0);  // D:
    EXPECT_EQ(dos(0x3200, 5).al(), 0xFF);
    EXPECT_EQ(dos(0x3200, 27).al(), 0xFF);
    const Registers current = dos(0x3200, 0);
    EXPECT_EQ(current.al(), 0);
    EXPECT_EQ(machine().peek({current.ds, current.bx}), 2) << "the block names drive C";
}

TEST_F(DosCallTest, ChangeAndGetTheCurrentDirectory) {
    write_host("C/ZORVANT/GAMES/X.BAT", "x");
    Registers r = call(0x21, with_text(0x3B00, "\\zorvant\\games"));
    EXPECT_FALSE(r.carry());

    const FarAddress buffer = machine().scratch().plus(0x100);
    machine().poke(buffer.plus(13), 'Q');
    machine().poke(buffer.plus(14), 'Q');
    r = Registers{};
    r.ax = 0x4700;
    r.ds = buffer.segment;
    r.si = buffer.offset;
    r = call(0x21, r);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(bytes_at(buffer, 15), std::string("ZORVANT\\GAMES\0Q", 15));

    r.ax = 0x4700;
    r.dx = 4;  // D: stands at its root
    r = call(0x21, r);
    EXPECT_FALSE(r.carry());
    EXPECT_EQ(machine().peek(buffer), 0);

    r.ax = 0x4700;
    r.dx = 7;  // G: is absent
    r = call(0x21, r);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 15);

    r = call(0x21, with_text(0x3B00, "C:\\NOWHERE"));
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 3);

    // Past 64 characters of directory path, as DOS keeps it.
    std::string deep;
    std::string host = "C";
    for (int level = 0; level < 7; ++level) {
        deep += "\\ABCDEFG";
        host += "/ABCDEFG";
    }
    write_host(host + "/ABCDEFG/X.BAT", "x");
    write_host(host + "/ABCDEFGH/X.BAT", "x");
    r = call(0x21, with_text(0x3B00, deep + "\\ABCDEFGH"));
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 3);
    r = call(0x21, with_text(0x3B00, deep + "\\ABCDEFG"));
    EXPECT_FALSE(r.carry()) << "64 characters";
}

TEST_F(DosCallTest, FindFirstAndNextFillTheFindRecordInTheDta) {
    write_host("C/ZORVANT/AB.BAT", std::string(10, 'a'));
    write_host("C/ZORVANT/CD.BAT", std::string(70000, 'c'));
    write_host("C/ZORVANT/NOTE.TXT", "n");
    const FarAddress dta = machine().scratch().plus(0x180);
    Registers r;
    r.ax = 0x1A00;
    r.ds = dta.segment;
    r.dx = dta.offset;
    call(0x21, r);
    const Registers got = dos(0x2F00);
    EXPECT_EQ(got.es, dta.segment);
    EXPECT_EQ(got.bx, dta.offset);

    const auto listed = machine().files().find("C:\\ZORVANT\\*.BAT", 0);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value.size(), 2u);

    r = with_text(0x4E00, "C:\\ZORVANT\\*.BAT");
    r.cx = 0;
    r = call(0x21, r);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(machine().peek(dta.plus(21)), listed.value[0].attributes);
    EXPECT_EQ(machine().peek_word(dta.plus(22)), listed.value[0].modified.packed_time());
    EXPECT_EQ(machine().peek_word(dta.plus(24)), listed.value[0].modified.packed_date());
    EXPECT_EQ(dword_at(dta.plus(26)), 10u);
    EXPECT_EQ(bytes_at(dta.plus(30), 13), std::string("AB.BAT\0\0\0\0\0\0\0", 13));

    r = call(0x21, [] {
        Registers next;
        next.ax = 0x4F00;
        return next;
    }());
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(dword_at(dta.plus(26)), 70000u);
    EXPECT_EQ(bytes_at(dta.plus(30), 7), std::string("CD.BAT\0", 7));

    r = dos(0x4F00);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 18) << "no more files";
}

// A host file of 4 GiB or more gets the largest size DOS holds, never a
// wrapped one (5 GiB + 7 would read as 1 GiB + 7).
TEST_F(DosCallTest, FindRecordCapsSizesFromFourGibibytesUp) {
    write_host("C/BIG/HUGE.BIN", "");
    ASSERT_EQ(::truncate(host("C/BIG/HUGE.BIN").c_str(), static_cast<off_t>((5ULL << 30) + 7)), 0);
    const Registers dta = dos(0x2F00);
    Registers r = with_text(0x4E00, "C:\\BIG\\*.*");
    r.cx = 0;
    ASSERT_FALSE(call(0x21, r).carry());
    EXPECT_EQ(dword_at(FarAddress{dta.es, dta.bx}.plus(26)), 4294967295u);
    EXPECT_EQ(bytes_at(FarAddress{dta.es, dta.bx}.plus(30), 9), std::string("HUGE.BIN\0", 9));
}

TEST_F(DosCallTest, FindFirstFailuresAnswerAsDos) {
    write_host("C/ZORVANT/AB.BAT", "a");
    Registers r = call(0x21, with_text(0x4E00, "C:\\ZORVANT\\*.EXE"));
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 18);
    r = call(0x21, with_text(0x4E00, "C:\\MISSING\\*.*"));
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 3);
    r = dos(0x4F00);
    EXPECT_TRUE(r.carry()) << "a failed search leaves nothing to continue";
}

TEST_F(DosCallTest, SearchesAreKeptPerDta) {
    write_host("C/A1.TXT", "1");
    write_host("C/A2.TXT", "2");
    write_host("C/B1.DAT", "3");
    const FarAddress first = machine().scratch().plus(0x180);
    const FarAddress second = machine().scratch().plus(0x1C0);
    auto set_dta = [&](FarAddress dta) {
        Registers r;
        r.ax = 0x1A00;
        r.ds = dta.segment;
        r.dx = dta.offset;
        call(0x21, r);
    };
    set_dta(first);
    ASSERT_FALSE(call(0x21, with_text(0x4E00, "C:\\A*.TXT")).carry());
    set_dta(second);
    ASSERT_FALSE(call(0x21, with_text(0x4E00, "C:\\*.DAT")).carry());
    set_dta(first);
    ASSERT_FALSE(dos(0x4F00).carry());
    EXPECT_EQ(bytes_at(first.plus(30), 7), std::string("A2.TXT\0", 7));
    set_dta(second);
    EXPECT_TRUE(dos(0x4F00).carry());
}

TEST_F(DosCallTest, PspHoldsTheCommandTailAndTheDtaStartsInIt) {
    const Registers psp = dos(0x6200);
    const Registers dta = dos(0x2F00);
    EXPECT_EQ(dta.es, psp.bx);
    EXPECT_EQ(dta.bx, 0x80);
    EXPECT_EQ(machine().peek({psp.bx, 0x80}), 0);
    EXPECT_EQ(machine().peek({psp.bx, 0x81}), '\r');
}

TEST_F(DosCallTest, ConsoleOutputPrintsAndTheBellBeeps) {
    machine().move_cursor(1, 1);
    dos(0x0200, 'A');
    dos(0x0600, 'B');
    dos(0x0600, 7);
    EXPECT_EQ(machine().row_text(1).substr(0, 3), "AB ");
    ASSERT_EQ(machine().sounds().size(), 1u);
    EXPECT_EQ(machine().sounds()[0].kind, SoundEvent::Kind::beep);
}

TEST_F(DosCallTest, UnknownFunctionsFailWithInvalidFunction) {
    const Registers r = dos(0x7700);
    EXPECT_TRUE(r.carry());
    EXPECT_EQ(r.ax, 1);
}

}  // namespace
}  // namespace zv::pc
