// The loader and the program runner: program images, start in place and what
// it keeps, the trap of a running program, the untrapped report, nesting,
// refusals, and a front end that halts the machine.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "pc/machine/program_image.h"
#include "support/test_pc.h"

namespace zv::pc {
namespace {

using test::padded;

// What the test programs saw; programs are plain functions, so it is global.
struct Seen {
    std::vector<std::string> events;
    std::vector<const void*> frames;
    int starts_left = 0;
    int handler_failures_left = 0;
    Platform::FileHandle handle = 0;
    Platform* pc = nullptr;
    std::vector<std::uint16_t> psps;
};
Seen seen;

Registers dos(Platform& pc, std::uint16_t ax) {
    Registers r;
    r.ax = ax;
    pc.interrupt(0x21, r);
    return r;
}

std::string tail_of(Platform& pc) {
    const std::uint16_t psp = dos(pc, 0x6200).bx;
    std::string tail;
    const int length = pc.peek({psp, 0x80});
    for (int i = 0; i < length; ++i) {
        tail.push_back(static_cast<char>(pc.peek({psp, static_cast<std::uint16_t>(0x81 + i)})));
    }
    return tail;
}

void record_failure(void*) {
    const FailureRecord failure = seen.pc->last_failure();
    seen.events.push_back("handler " + std::to_string(failure.code) + " at " +
                          std::to_string(failure.location));
    if (seen.handler_failures_left > 0) {
        --seen.handler_failures_left;
        seen.pc->set_location(2000);
        seen.pc->raise_failure(62);
    }
}

void arm(Platform& pc) {
    seen.pc = &pc;
    pc.arm_trap(&record_failure, nullptr);
}

void first_program(Platform& pc) {
    seen.events.push_back("first:" + tail_of(pc));
    pc.set_colour(14, 1);
    pc.move_cursor(5, 1);
    pc.print("from first");
    pc.change_directory("C:\\WORK");
    seen.handle = pc.open_output("C:\\WORK\\OPEN.TXT");
    Registers store;
    store.ax = 0x0500;
    store.cx = 0x256B;  // 'k'
    pc.interrupt(0x16, store);
    Registers dta;
    dta.ax = 0x1A00;
    dta.ds = pc.scratch().segment;
    dta.dx = 0x300;
    pc.interrupt(0x21, dta);
    pc.start_in_place("SECOND", " passed on");
}

void second_program(Platform& pc) {
    seen.events.push_back("second:" + tail_of(pc));
    std::string row;
    for (int column = 1; column <= 10; ++column) {
        row.push_back(static_cast<char>(pc.screen_character(5, column)));
    }
    seen.events.push_back("screen " + row + " cursor " + std::to_string(pc.cursor_row()) + "," +
                          std::to_string(pc.cursor_column()));
    seen.events.push_back("key " + pc.read_key());
    seen.events.push_back("dta offset " + std::to_string(dos(pc, 0x2F00).bx));
    arm(pc);
    pc.write(seen.handle, "too late");  // the first program's file was closed
    seen.events.push_back("not reached");
}

void looping_program(Platform& pc) {
    int local = 0;
    seen.frames.push_back(&local);
    if (--seen.starts_left > 0) {
        pc.start_in_place("C:\\LOOP.EXE", "");
    }
}

void trapping_program(Platform& pc) {
    arm(pc);
    pc.set_location(1040);
    pc.open_input("C:\\NONE.TXT");
    seen.events.push_back("not reached");
}

void untrapped_program(Platform& pc) {
    pc.print("working");
    pc.set_location(1040);
    pc.open_input("C:\\NONE.TXT");
    seen.events.push_back("not reached");
}

void inner_program(Platform& pc) {
    seen.events.push_back("inner:" + tail_of(pc));
    seen.psps.push_back(dos(pc, 0x6200).bx);
    pc.open_output("C:\\INNER.TXT");  // left open: closed when it ends
}

void outer_program(Platform& pc) {
    seen.psps.push_back(dos(pc, 0x6200).bx);
    const auto file = pc.open_output("C:\\OUTER.TXT");
    pc.write(file, "outer ");
    static_cast<Machine&>(pc).execute("C:\\INNER.EXE", " x");
    pc.write(file, "after");
    pc.close(file);
    seen.events.push_back("outer:" + tail_of(pc));
    seen.psps.push_back(dos(pc, 0x6200).bx);
}

void waiting_program(Platform& pc) {
    pc.pause(100);
    seen.events.push_back("not reached");
}

void missing_next_program(Platform& pc) {
    arm(pc);
    pc.set_location(7);
    pc.start_in_place("C:\\NOPE", "");
}

void ending_program(Platform& pc) {
    pc.end_program();
}

void commanding_program(Platform& pc) {
    pc.move_cursor(3, 1);
    pc.run_command("ECHO hello");
    pc.run_command("ECHO saved>C:\\SAVED.TXT");
    pc.run_command("INNER from the command");
    seen.events.push_back("back at row " + std::to_string(pc.cursor_row()));
}

ProgramMain test_programs(std::string_view name) {
    static const std::map<std::string_view, ProgramMain> table = {
        {"first", &first_program},           {"second", &second_program},
        {"loop", &looping_program},          {"trapping", &trapping_program},
        {"untrapped", &untrapped_program},   {"inner", &inner_program},
        {"outer", &outer_program},           {"waiting", &waiting_program},
        {"missing", &missing_next_program},  {"ending", &ending_program},
        {"commanding", &commanding_program},
    };
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

class LoaderTest : public MachineTest {
  protected:
    LoaderTest() {
        seen = Seen{};
        config.programs = &test_programs;
        for (const char* name : {"FIRST", "LOOP", "INNER", "OUTER"}) {
            std::string program = name;
            for (char& c : program) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            write_host(std::string("C/") + name + ".EXE", make_program_image(program));
        }
        write_host("C/WORK/SECOND.EXE", make_program_image("second"));
    }
};

TEST_F(LoaderTest, StartInPlaceKeepsScreenDrivesAndKeysButNotFilesOrDta) {
    const ProgramOutcome outcome = machine().execute("C:\\FIRST.EXE", " one two");
    EXPECT_EQ(outcome.message, "");
    const std::vector<std::string> expected = {
        "first: one two", "second: passed on", "screen from first cursor 5,11",
        "key k",          "dta offset 128",    "handler 52 at 0",
    };
    EXPECT_EQ(seen.events, expected);
    EXPECT_EQ(machine().files().current_directory(2).value, "WORK");
    EXPECT_EQ(read_host("C/WORK/OPEN.TXT"), "");
}

TEST_F(LoaderTest, AChainOfStartsIsALoopNotARecursion) {
    seen.starts_left = 500;
    machine().execute("C:\\LOOP.EXE", "");
    ASSERT_EQ(seen.frames.size(), 500u);
    EXPECT_EQ(seen.frames.front(), seen.frames.back())
        << "every start runs on the same stack depth";
}

TEST_F(LoaderTest, TheArmedTrapRunsTheHandlerAgainForItsOwnFailures) {
    seen.handler_failures_left = 1;
    const ProgramOutcome outcome = machine().run_builtin("trapping", "");
    EXPECT_EQ(outcome.message, "");
    const std::vector<std::string> expected = {"handler 53 at 1040", "handler 62 at 2000"};
    EXPECT_EQ(seen.events, expected);
}

TEST_F(LoaderTest, AnUntrappedFailureEndsTheProgramWithAReportLine) {
    machine().clear_screen();
    const ProgramOutcome outcome = machine().run_builtin("untrapped", "");
    EXPECT_EQ(outcome.message, "File not found (53) at 1040");
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(machine().row_text(1).substr(0, 8), "working ");
    EXPECT_EQ(machine().row_text(2).substr(0, 28), "File not found (53) at 1040 ");
    EXPECT_EQ(machine().cursor().row, 3);
}

TEST_F(LoaderTest, AProgramRunFromAProgramNestsWithItsOwnStateAndComesBack) {
    machine().execute("C:\\OUTER.EXE", " out");
    const std::vector<std::string> expected = {"inner: x", "outer: out"};
    EXPECT_EQ(seen.events, expected);
    ASSERT_EQ(seen.psps.size(), 3u);
    EXPECT_NE(seen.psps[1], seen.psps[0]) << "the inner program has a PSP of its own";
    EXPECT_EQ(seen.psps[2], seen.psps[0]);
    EXPECT_EQ(read_host("C/OUTER.TXT"), "outer after");
    EXPECT_TRUE(std::filesystem::exists(host("C/INNER.TXT")));
}

TEST_F(LoaderTest, StartingAMissingProgramIsAFailureOfTheRunningOne) {
    machine().run_builtin("missing", "");
    const std::vector<std::string> expected = {"handler 53 at 7"};
    EXPECT_EQ(seen.events, expected);
}

TEST_F(LoaderTest, FilesThatAreNoProgramAreRefusedWithAMessage) {
    write_host("C/JUNK.EXE", "this is no image");
    machine().clear_screen();
    ProgramOutcome outcome = machine().execute("C:\\JUNK.EXE", "");
    EXPECT_EQ(outcome.message, "Cannot run JUNK.EXE: not a program for this PC");
    EXPECT_EQ(machine().row_text(1).substr(0, 47), outcome.message + " ");
    outcome = machine().execute("C:\\GONE.EXE", "");
    EXPECT_EQ(outcome.message, "Cannot run GONE.EXE: file not found");
    write_host("C/ODD.EXE", make_program_image("unknown"));
    outcome = machine().execute("C:\\ODD.EXE", "");
    EXPECT_EQ(outcome.message, "Cannot run ODD.EXE: not a program for this PC");
    outcome = machine().run_builtin("nosuch", "");
    EXPECT_EQ(outcome.message, "Cannot run nosuch: no such program");
}

TEST_F(LoaderTest, AHaltFromTheFrontEndReturnsControlAndLeavesTheMachineUsable) {
    input.halt_when_done = true;
    const ProgramOutcome outcome = machine().run_builtin("waiting", "");
    EXPECT_EQ(outcome.message, "steps used up");
    EXPECT_TRUE(seen.events.empty());
    input.halt_when_done = false;
    machine().run_builtin("ending", "");
    EXPECT_EQ(dos(machine(), 0x2F00).bx, 0x80) << "back to the interpreter's own DTA";
    machine().execute("C:\\FIRST.EXE", "");
    EXPECT_EQ(seen.events.front(), "first:");
}

TEST_F(LoaderTest, ACommandLineRunsThroughTheInterpreterAndTheProgramContinues) {
    machine().clear_screen();
    machine().run_builtin("commanding", "");
    EXPECT_EQ(machine().row_text(3).substr(0, 6), "hello ");
    EXPECT_EQ(read_host("C/SAVED.TXT"), "saved\r\n");
    ASSERT_EQ(seen.events.size(), 2u);
    EXPECT_EQ(seen.events[0], "inner: from the command");
    EXPECT_EQ(seen.events[1], "back at row 4") << "no prompt was printed";
}

TEST_F(LoaderTest, BootRunsAutoexecAndAHaltStopsTheWholeSession) {
    write_host("C/WAITING.EXE", make_program_image("waiting"));
    write_host("C/AUTOEXEC.BAT", "@ECHO OFF\r\nECHO booted\r\nWAITING\r\nECHO after\r\n");
    input.halt_when_done = true;
    machine().boot();
    std::string screen;
    for (int row = 1; row <= 25; ++row) {
        screen += machine().row_text(row);
    }
    EXPECT_NE(screen.find("booted"), std::string::npos);
    EXPECT_EQ(screen.find("after"), std::string::npos)
        << "the halt ended the session, not just the program";
    EXPECT_TRUE(seen.events.empty());
}

class HostProgramTest : public LoaderTest {
  protected:
    void write_script(const std::string& relative, const std::string& text) {
        write_host(relative, text);
        std::filesystem::permissions(host(relative), std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
};

TEST_F(HostProgramTest, HeadlessItsOutputLandsOnTheScreenAndItRunsInTheCurrentDirectory) {
    write_script("C/BIN/SHOW", "#!/bin/sh\necho \"args:$#:$1:$2\"\npwd\nexit 3\n");
    std::filesystem::create_directories(host("C/WORK"));
    machine().change_directory("C:\\WORK");
    machine().clear_screen();
    const ProgramOutcome outcome = machine().execute("C:\\BIN\\SHOW", " one   two");
    EXPECT_EQ(outcome.exit_code, 3);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(machine().row_text(1), padded("args:2:one:two"));
    EXPECT_EQ(machine().row_text(2), padded(std::filesystem::canonical(host("C/WORK")).string()));
    EXPECT_EQ(machine().cursor().row, 3);
}

// The screen keeps what it shows of an output however long, as it comes.
TEST_F(HostProgramTest, HeadlessLongOutputLeavesItsLastLinesOnTheScreen) {
    write_script("C/COUNT", "#!/bin/sh\nseq 1 30000\nprintf 'end'\n");
    machine().clear_screen();
    machine().execute("C:\\COUNT", "");
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(machine().row_text(row), padded(std::to_string(29976 + row))) << row;
    }
    EXPECT_EQ(machine().row_text(25), padded("end"));
}

// A front end on the real terminal keeps the screen: the program runs on the
// PC's screen while the front end takes its turns, and never steps aside.
class TerminalFrontEnd : public StepFrontEnd {
  public:
    bool owns_terminal() const override { return true; }
    void on_busy(Machine& /*machine*/) override { ++busy_turns; }
    void suspend() override { log.push_back("suspend"); }
    void resume() override { log.push_back("resume"); }
    std::vector<std::string> log;
    int busy_turns = 0;
};

TEST_F(HostProgramTest, OnTheRealTerminalItRunsOnThePcScreenToo) {
    write_script("C/BIN/TOUCH", "#!/bin/sh\ntouch RAN\nsleep 0.3\necho done\n");
    TerminalFrontEnd terminal;
    machine().set_front_end(&terminal);
    machine().clear_screen();
    machine().execute("C:\\BIN\\TOUCH", "");
    EXPECT_TRUE(terminal.log.empty());
    EXPECT_GT(terminal.polls + terminal.busy_turns, 0);
    EXPECT_TRUE(std::filesystem::exists(host("C/RAN")));
    EXPECT_EQ(machine().row_text(1), padded("done"));
}

}  // namespace
}  // namespace zv::pc
