// zorpc itself in a real terminal (tmux with a 256-colour terminal type):
// what the user sees against video memory (the --screen-out and
// --attrs-out files written at exit), typing, the mouse, resizing, the
// terminal given back, the CPU an idle machine takes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "pane_colours.h"
#include "pc/runtime/host_files.h"
#include "pc/terminal/colours.h"
#include "support/test_pc.h"
#include "support/tmux_session.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether word stands in text between blanks or line ends, as stty -a lists
// a mode that is on.
bool lists_word(const std::string& text, const std::string& word) {
    std::istringstream words(text);
    for (std::string each; words >> each;) {
        if (each == word) {
            return true;
        }
    }
    return false;
}

std::string trimmed(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// zorpc on drive C: in a tmux window, started from a shell that, once
// zorpc has ended, shows its exit status and the terminal's modes.
class ZorpcInTerminal : public testing::Test {
  protected:
    // Starts zorpc and waits until the screen shows the text.
    void start(const std::filesystem::path& c_drive, const std::string& extra_options = "",
               const std::string& shown = "C:\\>", int rows = 25) {
        std::string command =
            "cd " + quoted(folder_.path()) +
            " && XDG_DATA_HOME=" + quoted(folder_.path() / "data") + " " + ZORPC_BINARY +
            " --drive C=" + quoted(c_drive) + " --screen-out screen.txt" +
            " --attrs-out attrs.txt " + extra_options +
            "; echo \"zorpc ended $?\"; stty -a; echo modes shown; exec sleep 600";
        tmux_ =
            std::make_unique<TmuxSession>(std::vector<std::string>{"sh", "-c", command}, 80, rows);
        ASSERT_TRUE(tmux_->wait_for_text(shown)) << tmux_->capture();
    }

    // zorpc started by a shell with job control, as a user's shell starts
    // it: each time zorpc stops, the shell numbers the stop, shows the exit
    // status it saw and the terminal's modes, then waits for a line and lets
    // zorpc go on in front (fg).
    void start_stoppable(const std::filesystem::path& c_drive) {
        const std::string zorpc = "XDG_DATA_HOME=" + quoted(folder_.path() / "data") + " " +
                                  ZORPC_BINARY + " --drive C=" + quoted(c_drive);
        const std::string command =
            "set -m; cd " + quoted(folder_.path()) + "; " + zorpc +
            "; status=$?; n=0; while [ $status -ge 148 ] && [ $status -le 150 ]; do "
            "n=$((n+1)); echo \"zorpc stop $n: $status\"; stty -a; echo \"modes $n shown\"; "
            "read line; fg; status=$?; done; echo \"zorpc ended $status\"; exec sleep 600";
        tmux_ = std::make_unique<TmuxSession>(std::vector<std::string>{"sh", "-c", command});
        ASSERT_TRUE(tmux_->wait_for_text("C:\\>")) << tmux_->capture();
    }

    // The terminal as the shell has it once zorpc has stopped for the
    // stop-th time, with the exit status of that signal.
    void expect_stopped(int stop, int signal) {
        const std::string stopped =
            "zorpc stop " + std::to_string(stop) + ": " + std::to_string(128 + signal);
        ASSERT_TRUE(tmux_->wait_for_text(stopped)) << strsignal(signal) << "\n" << tmux_->capture();
        ASSERT_TRUE(tmux_->wait_for_text("modes " + std::to_string(stop) + " shown"));
        const std::string screen = tmux_->capture();
        const std::string modes = screen.substr(screen.rfind(stopped));
        for (std::string mode : {"icanon", "echo", "isig", "icrnl", "opost", "ixon"}) {
            EXPECT_TRUE(lists_word(modes, mode)) << mode << " in\n" << modes;
        }
        EXPECT_EQ(tmux_->pane_format("#{alternate_on}"), "0") << "the main screen";
        EXPECT_EQ(tmux_->pane_format("#{mouse_any_flag}#{mouse_sgr_flag}"), "00")
            << "no mouse reporting";
        EXPECT_EQ(tmux_->pane_format("#{cursor_flag}"), "1") << "the cursor shown";
    }

    // The line the shell waits for: zorpc goes on in front, and its screen
    // is drawn again whole.
    void continue_in_front(const std::string& shown) {
        tmux_->send_keys("Enter");
        ASSERT_TRUE(tmux_->wait_for([this](const std::string&) {
            return tmux_->pane_format("#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}") == "111";
        })) << tmux_->capture();
        ASSERT_TRUE(tmux_->wait_for_text(shown)) << tmux_->capture();
    }

    void type_line(const std::string& line) {
        tmux_->send_keys(line, true);
        tmux_->send_keys("Enter");
    }

    // A click as a terminal reports it: the pointer moved there, the button
    // (0 left, 2 right) pressed and let go.
    void click(int row, int column, int button) {
        const std::string at = ";" + std::to_string(column) + ";" + std::to_string(row);
        tmux_->send_keys("\x1b[<35" + at + "M", true);
        std::this_thread::sleep_for(100ms);
        tmux_->send_keys("\x1b[<" + std::to_string(button) + at + "M", true);
        std::this_thread::sleep_for(100ms);
        tmux_->send_keys("\x1b[<" + std::to_string(button) + at + "m", true);
    }

    // A left click on the first place the screen shows the text.
    void click_on(const std::string& text) {
        ASSERT_TRUE(tmux_->wait_for_text(text)) << tmux_->capture();
        std::this_thread::sleep_for(300ms);  // the program ready for it
        const std::vector<std::string> rows = lines_of(tmux_->capture());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            // Columns count characters; the rows are UTF-8.
            if (const std::size_t at = rows[row].find(text); at != std::string::npos) {
                const std::string before = rows[row].substr(0, at);
                const auto columns = std::count_if(before.begin(), before.end(), [](char byte) {
                    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
                });
                click(static_cast<int>(row) + 1, static_cast<int>(columns) + 2, 0);
                return;
            }
        }
    }

    void quit() {
        tmux_->send_keys("C-]");
        ASSERT_TRUE(tmux_->wait_for_text("zorpc ended")) << tmux_->capture();
    }

    // The terminal as the shell gets it back.
    void expect_terminal_given_back() {
        ASSERT_TRUE(tmux_->wait_for_text("modes shown")) << tmux_->capture();
        std::string screen = tmux_->capture();
        // stty -a lists each mode as NAME when on, -NAME when off.
        for (std::string mode : {"icanon", "echo", "isig", "icrnl", "opost", "ixon"}) {
            EXPECT_TRUE(lists_word(screen, mode)) << mode << " in\n" << screen;
        }
        EXPECT_EQ(tmux_->pane_format("#{alternate_on}"), "0") << "the main screen";
        EXPECT_EQ(tmux_->pane_format("#{mouse_any_flag}#{mouse_sgr_flag}"), "00")
            << "no mouse reporting";
        EXPECT_EQ(tmux_->pane_format("#{cursor_flag}"), "1") << "the cursor shown";
    }

    pid_t zorpc_pid() {
        std::string parent = std::to_string(tmux_->pane_pid());
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            std::string stat = pc::read_host_file(entry.path() / "stat");
            std::size_t name_end = stat.rfind(')');
            if (name_end == std::string::npos || stat.find("(zorpc)") == std::string::npos) {
                continue;
            }
            std::istringstream fields(stat.substr(name_end + 2));
            std::string state, ppid;
            fields >> state >> ppid;
            if (ppid == parent) {
                return static_cast<pid_t>(std::stol(name));
            }
        }
        return -1;
    }

    // What zorpc has used so far: its time on a core to the nanosecond (the
    // tick counts of /proc/PID/stat are too coarse for a few milliseconds)
    // and how often it went to sleep, that is woke up again.
    struct Usage {
        double cpu_seconds = 0;
        long wake_ups = 0;
    };
    static Usage usage_of(pid_t process) {
        const std::string proc = "/proc/" + std::to_string(process);
        Usage usage;
        std::istringstream schedstat(pc::read_host_file(proc + "/schedstat"));
        long long run_nanoseconds = 0;
        schedstat >> run_nanoseconds;
        usage.cpu_seconds = static_cast<double>(run_nanoseconds) / 1e9;
        const std::string status = pc::read_host_file(proc + "/status");
        const std::string field = "voluntary_ctxt_switches:";
        if (const std::size_t at = status.find(field); at != std::string::npos) {
            usage.wake_ups = std::stol(status.substr(at + field.size()));
        }
        return usage;
    }

    struct IdleUse {
        double cpu_share = 0;  // of a core
        double wake_ups_per_second = 0;
    };
    // What zorpc takes over a few seconds of doing nothing, once it has
    // finished what came before (on a loaded machine that may take a while
    // after its screen shows).
    IdleUse idle_use() {
        const pid_t zorpc = zorpc_pid();
        EXPECT_GT(zorpc, 0);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        Usage before = usage_of(zorpc);
        for (;;) {
            std::this_thread::sleep_for(500ms);
            const Usage now = usage_of(zorpc);
            const bool settled = now.cpu_seconds - before.cpu_seconds < 0.005;
            before = now;
            if (settled || std::chrono::steady_clock::now() > deadline) {
                break;
            }
        }
        const auto start_time = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(4s);
        const Usage after = usage_of(zorpc);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time).count();
        return {(after.cpu_seconds - before.cpu_seconds) / seconds,
                static_cast<double>(after.wake_ups - before.wake_ups) / seconds};
    }

    // HOST.COM on the drive: a script with its run bit.
    static void host_program(const pc::TempFolder& drive, const std::string& script) {
        host_program(drive.path(), script);
    }
    static void host_program(const std::filesystem::path& folder, const std::string& script) {
        const std::filesystem::path program = folder / "HOST.COM";
        pc::write_host_file(program, script);
        std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }

    std::string output_file(const char* name) { return pc::read_host_file(folder_.path() / name); }

    pc::TempFolder folder_;
    std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(ZorpcInTerminal, ScreenTextMatchesVideoMemoryWithBoxCharacters) {
    pc::TempFolder c_drive;
    c_drive.write("BOX.TXT",
                  "\xC9\xCD\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2\xDB\r\n"
                  "\xBA\x9C\x82\xBA \xB3\xE1\xB3 \xDC\xDF\xFE\xF8\r\n"
                  "\xC8\xCD\xCD\xBC \xC0\xC4\xD9 \xAE\xAF\xE0\xEC\r\n");
    start(c_drive.path());
    type_line("TYPE BOX.TXT");
    ASSERT_TRUE(tmux_->wait_for_text("╚══╝")) << tmux_->capture();
    std::string shown = tmux_->capture();
    EXPECT_NE(shown.find("C:\\>TYPE BOX.TXT\n╔══╗ ┌─┐ ░▒▓█\n║£é║ │ß│ ▄▀■°\n╚══╝ └─┘ «»α∞\n"),
              std::string::npos)
        << shown;
    quit();

    std::vector<std::string> screen = lines_of(output_file("screen.txt"));
    std::vector<std::string> pane = lines_of(shown);
    ASSERT_EQ(screen.size(), 25u);
    pane.resize(25);
    for (std::size_t row = 0; row < 25; ++row) {
        EXPECT_EQ(trimmed(pane[row]), trimmed(screen[row])) << "row " << row + 1;
    }
}

TEST_F(ZorpcInTerminal, ColoursMatchVideoMemory) {
    pc::TempFolder c_drive;
    start(c_drive.path());
    // ZOR started outside an installed system shows its error box in colours.
    type_line("A:ZOR");
    ASSERT_TRUE(
        tmux_->wait_for([](const std::string& screen) { return lines_of(screen).size() > 3; }));
    std::this_thread::sleep_for(300ms);  // the screen drawn whole
    std::string shown = tmux_->capture(true);
    quit();

    std::vector<std::string> attributes = lines_of(output_file("attrs.txt"));
    ASSERT_EQ(attributes.size(), 25u);
    std::vector<std::vector<PaneCell>> cells = pane_cells(shown);
    std::set<std::string> attribute_values;
    int compared = 0;
    for (std::size_t row = 0; row < cells.size() && row < 25; ++row) {
        for (std::size_t column = 0; column < cells[row].size() && column < 80; ++column) {
            std::string hex = attributes[row].substr(column * 2, 2);
            attribute_values.insert(hex);
            pc::CellLook look =
                pc::look_of(static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16)), 256);
            const PaneCell& cell = cells[row][column];
            std::string where = "row " + std::to_string(row + 1) + " column " +
                                std::to_string(column + 1) + " attribute " + hex;
            EXPECT_EQ(cell.background, look.background) << where;
            if (cell.glyph != " ") {  // a blank shows no foreground
                EXPECT_EQ(cell.foreground, look.foreground) << where;
                EXPECT_EQ(cell.blink, look.blink) << where;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 200);
    EXPECT_GE(attribute_values.size(), 2u) << "a screen of one colour proves little";
}

TEST_F(ZorpcInTerminal, TypedCommandRunsAndAWindowTooSmallShowsAMessage) {
    pc::TempFolder c_drive;
    start(c_drive.path());
    type_line("ECHO Hello from the keyboard");
    ASSERT_TRUE(tmux_->wait_for_text("ECHO Hello from the keyboard\nHello from the keyboard\n"))
        << tmux_->capture();

    tmux_->resize(60, 20);
    ASSERT_TRUE(tmux_->wait_for_text("Make the window at least 80x24 (now 60x20)"))
        << tmux_->capture();
    EXPECT_EQ(tmux_->capture().find("Hello"), std::string::npos);
    type_line("ECHO typed while small");

    tmux_->resize(100, 30);
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>ECHO typed while small\ntyped while small\n"))
        << tmux_->capture();
    EXPECT_NE(tmux_->capture().find("Hello from the keyboard"), std::string::npos)
        << "the whole screen drawn again";
    quit();
    expect_terminal_given_back();
}

// Once the screen has scrolled the prompt stands on the last row, and the
// terminal's cursor with it.
TEST_F(ZorpcInTerminal, TheCursorFollowsThePromptOntoTheLastRow) {
    pc::TempFolder c_drive;
    std::string lines;
    for (int n = 1; n <= 30; ++n) {
        lines += "line " + std::to_string(n) + "\r\n";
    }
    c_drive.write("LONG.TXT", lines);
    start(c_drive.path());
    type_line("TYPE LONG.TXT");
    ASSERT_TRUE(tmux_->wait_for_text("line 30\n\nC:\\>")) << tmux_->capture();
    ASSERT_TRUE(tmux_->wait_for([this](const std::string&) {
        return tmux_->pane_format("#{cursor_y},#{cursor_x}") == "24,4";
    })) << tmux_->pane_format("#{cursor_y},#{cursor_x}");
    EXPECT_EQ(tmux_->pane_format("#{cursor_flag}"), "1") << "the cursor shown";
    quit();
}

// An entry's batch file clears the screen and starts a host program: it runs
// inside the PC's screen (zorpc keeps the terminal), from the top of the
// cleared screen, and reads what is typed through its own terminal.
TEST_F(ZorpcInTerminal, AHostProgramRunsInsideThePcScreenAndReadsTypedKeys) {
    pc::TempFolder c_drive;
    c_drive.write("ENTRY.BAT", "@echo off\r\ncls\r\nHOST\r\n");
    host_program(c_drive,
                 "#!/bin/sh\nstty -a > modes.txt\nprintf 'name? '\nread name\n"
                 "echo \"hello $name\"\n");
    start(c_drive.path());
    type_line("ECHO before");
    type_line("ENTRY");
    ASSERT_TRUE(tmux_->wait_for_text("name?")) << tmux_->capture();
    EXPECT_EQ(tmux_->pane_format("#{alternate_on}#{mouse_any_flag}"), "11")
        << "zorpc keeps the terminal and draws the PC's screen";
    type_line("Ann");
    ASSERT_TRUE(tmux_->wait_for_text("hello Ann\n")) << tmux_->capture();
    const std::string screen = tmux_->capture();
    EXPECT_TRUE(screen.starts_with("name? Ann\nhello Ann\n")) << screen;
    EXPECT_EQ(screen.find("before"), std::string::npos) << screen;
    std::string modes = pc::read_host_file(c_drive.path() / "modes.txt");
    EXPECT_TRUE(lists_word(modes, "icanon")) << modes;
    EXPECT_TRUE(lists_word(modes, "echo")) << modes;
    // The interpreter reads the keys again.
    type_line("ECHO after");
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>ECHO after\nafter\n")) << tmux_->capture();
    quit();
}

// In a window of 24 rows a host program gets a terminal of 24 rows, the
// PC's top ones, which the window shows whole (the blank row 25 folded
// away), and hears when the window grows or shrinks.
TEST_F(ZorpcInTerminal, AHostProgramInA24RowWindowGetsATerminalOf24RowsAndItsResizes) {
    pc::TempFolder c_drive;
    host_program(c_drive,
                 "#!/bin/sh\necho \"size $(stty size)\"\nread line\necho \"size $(stty size)\"\n"
                 "read line\necho \"size $(stty size)\"\nread line\n");
    start(c_drive.path(), "", "C:\\>", 24);
    type_line("HOST");
    ASSERT_TRUE(tmux_->wait_for_text("size 24 80")) << tmux_->capture();
    std::vector<std::string> rows = lines_of(tmux_->capture());
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[2], "C:\\>HOST") << "below the two lines of the first start";
    EXPECT_EQ(rows[3], "size 24 80");
    const std::string mark = std::string(79, ' ') + "↕";
    EXPECT_EQ(rows[23], mark) << "the mark of the folded row";

    // tmux resizes the pane a moment later: each key waits for the screen.
    const auto marked = [&mark](const std::string& screen) {
        return screen.find(mark) != std::string::npos;
    };
    tmux_->resize(80, 25);
    ASSERT_TRUE(tmux_->wait_for([&](const std::string& screen) { return !marked(screen); }));
    type_line("");
    ASSERT_TRUE(tmux_->wait_for_text("size 25 80")) << tmux_->capture();
    tmux_->resize(80, 24);
    ASSERT_TRUE(tmux_->wait_for(marked)) << tmux_->capture();
    type_line("");
    ASSERT_TRUE(tmux_->wait_for_text("size 24 80\n\nsize 25 80\n\nsize 24 80")) << tmux_->capture();
    type_line("");
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>\n")) << tmux_->capture();
    quit();
}

// A host program whose output DOS redirects has the real terminal for its
// input and errors. Ctrl+Z stops it; zorpc stops with it, so that the
// user's shell has the terminal, and when zorpc is continued the program
// goes on in front.
TEST_F(ZorpcInTerminal, AStoppedHostProgramStopsZorpcAndGoesOnWithIt) {
    pc::TempFolder c_drive;
    host_program(c_drive,
                 "#!/bin/sh\necho host program ran >&2\nread line\necho \"read $line\" >&2\n"
                 "sleep 1\n");
    start(c_drive.path());
    type_line("HOST > OUT.TXT");
    ASSERT_TRUE(tmux_->wait_for_text("host program ran")) << tmux_->capture();
    const pid_t zorpc = zorpc_pid();
    ASSERT_GT(zorpc, 0);
    auto state = [zorpc] {
        const std::string stat = pc::read_host_file("/proc/" + std::to_string(zorpc) + "/stat");
        return stat.substr(stat.rfind(')') + 2, 1);
    };
    tmux_->send_keys("C-z");
    for (int tries = 0; tries < 100 && state() != "T"; ++tries) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(state(), "T") << "zorpc stopped with its program";
    kill(zorpc, SIGCONT);
    type_line("typed");
    ASSERT_TRUE(tmux_->wait_for_text("read typed")) << tmux_->capture();
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>HOST > OUT.TXT\n")) << tmux_->capture();
    quit();
}

// SIGTSTP, SIGTTIN and SIGTTOU (a kill, or the terminal's own for an access
// from the background) stop zorpc with the terminal given back as the shell
// had it; fg takes it again, screen and all. The host key stops it the same
// way.
TEST_F(ZorpcInTerminal, StopSignalsAndTheSuspendKeyGiveTheTerminalBackAndFgTakesItAgain) {
    pc::TempFolder c_drive;
    start_stoppable(c_drive.path());
    type_line("ECHO before the stops");
    ASSERT_TRUE(tmux_->wait_for_text("\nbefore the stops\n")) << tmux_->capture();
    const pid_t zorpc = zorpc_pid();
    ASSERT_GT(zorpc, 0);
    int stop = 0;
    for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        kill(zorpc, signal);
        expect_stopped(++stop, signal);
        continue_in_front("\nbefore the stops\n");
    }
    tmux_->send_keys("C-^");
    expect_stopped(++stop, SIGTSTP);
    continue_in_front("\nbefore the stops\n");
    type_line("ECHO after them");
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>ECHO after them\nafter them\n")) << tmux_->capture();
    quit();
}

// A host program stops with zorpc and goes on with it: one on the PC's
// screen, and one that has the real terminal (its output redirected), in
// front again when both go on.
TEST_F(ZorpcInTerminal, AHostProgramStopsAndGoesOnWithZorpc) {
    pc::TempFolder c_drive;
    c_drive.write("READ.COM", "#!/bin/sh\necho reading >&2\nread line\necho \"read $line\"\n");
    std::filesystem::permissions(c_drive.path() / "READ.COM", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    host_program(c_drive, "#!/bin/sh\necho $$ > host.pid\nwhile :; do sleep 0.05; done\n");
    start_stoppable(c_drive.path());
    type_line("HOST");
    ASSERT_TRUE(tmux_->wait_for(
        [&](const std::string&) { return std::filesystem::exists(c_drive.path() / "host.pid"); }));
    std::this_thread::sleep_for(100ms);
    const std::string host = "/proc/" + pc::read_host_file(c_drive.path() / "host.pid");
    auto state = [](const std::string& process) {
        const std::string stat =
            pc::read_host_file(process.substr(0, process.find('\n')) + "/stat");
        return stat.empty() ? std::string("gone") : stat.substr(stat.rfind(')') + 2, 1);
    };
    const pid_t zorpc = zorpc_pid();
    ASSERT_GT(zorpc, 0);
    kill(zorpc, SIGTSTP);
    expect_stopped(1, SIGTSTP);
    EXPECT_EQ(state(host), "T") << "stopped with zorpc";
    continue_in_front("C:\\>HOST");
    EXPECT_NE(state(host), "T") << "going on with zorpc";
    type_line("\x03");  // Ctrl+C ends it
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>\n")) << tmux_->capture();

    type_line("READ > OUT.TXT");
    ASSERT_TRUE(tmux_->wait_for_text("reading")) << tmux_->capture();
    kill(zorpc, SIGTSTP);
    expect_stopped(2, SIGTSTP);
    tmux_->send_keys("Enter");  // the shell's line, then the program's
    type_line("typed");
    ASSERT_TRUE(tmux_->wait_for_text("C:\\>READ > OUT.TXT\n")) << tmux_->capture();
    EXPECT_EQ(pc::read_host_file(c_drive.path() / "OUT.TXT"), "read typed\n");
    quit();
}

TEST_F(ZorpcInTerminal, MouseReachesTheDriver) {
    TestPc pc;
    pc.install_system("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
    start(pc.host_folder('C'), "--run GO", "Type ZORVANT to get help");
    // The menu shows the driver's pointer: the cell under it with its
    // colours flipped (VideoMemory::pointer_attribute).
    auto pointer_to = [this](int row, int column) {
        // What the terminal sends for a motion with no button held.
        tmux_->send_keys("\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M",
                         true);
        std::this_thread::sleep_for(300ms);
        return pane_cells(tmux_->capture(true));
    };
    auto background = [](const std::vector<std::vector<PaneCell>>& cells, int row, int column) {
        return cells.at(static_cast<std::size_t>(row - 1))
            .at(static_cast<std::size_t>(column - 1))
            .background;
    };
    // Two blanks between the menu's entries.
    auto first = pointer_to(3, 10);
    auto second = pointer_to(3, 20);
    EXPECT_EQ(background(first, 3, 10), background(second, 3, 10) ^ 7) << "the pointer was here";
    EXPECT_EQ(background(second, 3, 20), background(first, 3, 20) ^ 7) << "and moved here";
    quit();
}

// A PC without a mouse leaves the terminal's mouse to the user, who can
// select text with it.
TEST_F(ZorpcInTerminal, NoMouseLeavesTheTerminalsMouseAlone) {
    pc::TempFolder c_drive;
    start(c_drive.path(), "--no-mouse");
    EXPECT_EQ(tmux_->pane_format("#{alternate_on}"), "1") << "the PC's screen";
    EXPECT_EQ(tmux_->pane_format("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_sgr_flag}"), "000")
        << "no mouse reporting";
    quit();
}

// dialog's menu run from a menu entry gets the clicks of the user's mouse,
// as in a terminal of its own: a click on an item and one on OK choose it.
TEST_F(ZorpcInTerminal, ADialogMenuRunFromAnEntryGetsItsClicks) {
    TestPc pc;
    pc.install_system("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
    pc.write_file(
        "C:\\ZORVANT\\DLG.BAT",
        "@echo off\r\nCLS\r\nC:\r\ncd\\TOOLS\r\nHOST\r\ncd\\\r\nC:\r\ncd\\ZORVANT\r\nGO\r\n");
    pc.make_directory("C:\\TOOLS");
    host_program(pc.host_folder('C') / "TOOLS",
                 "#!/bin/sh\n"
                 "dialog --menu 'Pick one' 12 40 4 1 First 2 Second 3 Third 2> CHOICE.TXT\n");
    start(pc.host_folder('C'), "--run GO", "Type ZORVANT to get help");
    click_on(" DLG ");
    ASSERT_TRUE(tmux_->wait_for_text("Pick one")) << tmux_->capture();
    click_on("Third");
    click_on("OK");
    ASSERT_TRUE(tmux_->wait_for_text("Type ZORVANT to get help")) << tmux_->capture();
    EXPECT_EQ(pc::read_host_file(pc.host_folder('C') / "TOOLS" / "CHOICE.TXT"), "3");
    quit();
}

// A program that reads the mouse's SGR reports gets them, also when it
// asks for them with one switch for two modes cut across two writes.
TEST_F(ZorpcInTerminal, AProgramReadingSgrReportsGetsThem) {
    pc::TempFolder c_drive;
    host_program(c_drive,
                 "#!/bin/sh\nstty raw -echo\nprintf '\\033[?10'\nsleep 0.2\nprintf '06;1000h'\n"
                 "printf 'reading'\nhead -c 40 > CLICKS.TXT\nprintf '\\033[?1006;1000l'\n"
                 "stty sane\necho done\n");
    start(c_drive.path());
    type_line("HOST");
    ASSERT_TRUE(tmux_->wait_for_text("reading")) << tmux_->capture();
    click(10, 20, 0);
    click(5, 7, 2);
    ASSERT_TRUE(tmux_->wait_for_text("done")) << tmux_->capture();
    EXPECT_EQ(pc::read_host_file(c_drive.path() / "CLICKS.TXT"),
              "\x1b[<0;20;10M\x1b[<0;20;10m\x1b[<2;7;5M\x1b[<2;7;5m");
    quit();
}

// A paste reaches a host program whole, in order and at once, the host
// keys in it as its data (Ctrl+] does not quit, Ctrl+P prints nothing); at
// the prompt it is typed.
TEST_F(ZorpcInTerminal, APasteReachesAHostProgramWhole) {
    pc::TempFolder c_drive;
    host_program(c_drive, "#!/bin/sh\necho ready\ncat > PASTE.TXT\necho done\n");
    start(c_drive.path(), "--printer " + quoted(folder_.path() / "PRN.TXT"));
    type_line("HOST");
    ASSERT_TRUE(tmux_->wait_for_text("ready")) << tmux_->capture();
    std::string text;
    for (int line = 0; text.size() < 990; ++line) {
        for (int column = 0; column < 40; ++column) {
            text += static_cast<char>(' ' + (line * 40 + column) % 95);
        }
        text += line % 4 == 0 ? "\t\x1d\x10\n" : "h\xc3\xa9llo\n";
    }
    tmux_->paste(text);
    tmux_->send_keys("C-d");
    ASSERT_TRUE(tmux_->wait_for([](const std::string& screen) {
        const std::size_t done = screen.find("done\n");
        return done != std::string::npos && screen.find("C:\\>", done) != std::string::npos;
    })) << tmux_->capture();
    EXPECT_EQ(pc::read_host_file(c_drive.path() / "PASTE.TXT"), text);
    // At the prompt a paste is typed as keys (the line editor takes no
    // control character), its marks none of them.
    tmux_->paste("ECHO pasted\x1d at the prompt\n");
    ASSERT_TRUE(tmux_->wait_for_text("\npasted at the prompt\n")) << tmux_->capture();
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "PRN.TXT"));
    quit();
}

TEST_F(ZorpcInTerminal, SigtermGivesTheTerminalBack) {
    pc::TempFolder c_drive;
    start(c_drive.path());
    pid_t zorpc = zorpc_pid();
    ASSERT_GT(zorpc, 0);
    EXPECT_EQ(tmux_->pane_format("#{alternate_on}#{mouse_any_flag}"), "11");
    kill(zorpc, SIGTERM);
    ASSERT_TRUE(tmux_->wait_for_text("zorpc ended 143")) << tmux_->capture();
    expect_terminal_given_back();
}

TEST_F(ZorpcInTerminal, SigtermWhileAHostProgramRunsEndsItAndGivesTheTerminalBack) {
    pc::TempFolder c_drive;
    host_program(c_drive, "#!/bin/sh\necho $$ > host.pid\necho host program ran\nsleep 60\n");
    start(c_drive.path());
    type_line("HOST");
    ASSERT_TRUE(tmux_->wait_for_text("host program ran")) << tmux_->capture();
    const pid_t host = std::stoi(pc::read_host_file(c_drive.path() / "host.pid"));
    pid_t zorpc = zorpc_pid();
    ASSERT_GT(zorpc, 0);
    kill(zorpc, SIGTERM);
    ASSERT_TRUE(tmux_->wait_for_text("zorpc ended 143")) << tmux_->capture();
    expect_terminal_given_back();
    // Ended with zorpc: gone, or a zombie until its new parent reaps it.
    const std::string stat = pc::read_host_file("/proc/" + std::to_string(host) + "/stat");
    EXPECT_TRUE(stat.empty() || stat.substr(stat.rfind(')') + 2, 1) == "Z") << stat;
}

TEST_F(ZorpcInTerminal, QuitKeyAndExitGiveTheTerminalBack) {
    pc::TempFolder c_drive;
    start(c_drive.path());
    quit();
    EXPECT_NE(tmux_->capture().find("zorpc ended 0"), std::string::npos);
    expect_terminal_given_back();

    start(c_drive.path());
    type_line("EXIT");
    ASSERT_TRUE(tmux_->wait_for_text("zorpc ended 0")) << tmux_->capture();
    expect_terminal_given_back();
}

TEST_F(ZorpcInTerminal, AnIdlePromptOrMenuUsesUnderTwoPercentOfACore) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer build's CPU time says nothing of the machine's pacing";
#endif
    // The prompt sleeps until a key comes; the menu, which watches the
    // clock for its saver, wakes for a tenth of a second's sleeps once its
    // screen holds still. How often it wakes does not depend on the load.
    pc::TempFolder c_drive;
    start(c_drive.path());
    const IdleUse at_prompt = idle_use();
    std::printf("idle zorpc at the prompt: %.2f%% of a core, %.1f wake-ups a second\n",
                at_prompt.cpu_share * 100, at_prompt.wake_ups_per_second);
    EXPECT_LT(at_prompt.cpu_share, 0.02);
    EXPECT_LT(at_prompt.wake_ups_per_second, 1);
    quit();

    TestPc pc;
    pc.install_system("C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n1\r\n");
    start(pc.host_folder('C'), "--run GO", "Type ZORVANT to get help");
    const IdleUse in_menu = idle_use();
    std::printf("idle zorpc in the menu: %.2f%% of a core, %.1f wake-ups a second\n",
                in_menu.cpu_share * 100, in_menu.wake_ups_per_second);
    EXPECT_LT(in_menu.cpu_share, 0.02);
    EXPECT_LT(in_menu.wake_ups_per_second, 15);
    quit();
}

}  // namespace
}  // namespace zv::test
