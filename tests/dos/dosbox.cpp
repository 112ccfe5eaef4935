/*
 * Runs DOS command lines in a DOSBox process and gives tests the files and screens they leave.
 * Each DosBox makes a temporary folder whose subfolders are mounted as drives A, C, D and T. Tests
 * place files there, run writes the commands into a configuration, starts DOSBox and waits up to a
 * deadline, and the results are read from the same folders. A test should ask unavailable first,
 * because the constructor and run count on the programs it looks for.
 */
#include "dos/dosbox.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace zv::test {

namespace fs = std::filesystem;

namespace {
// Takes the first executable match in PATH order. An unset PATH counts as empty, and empty entries
// are skipped instead of standing for the current folder.
std::optional<fs::path> dosbox_binary() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / "dosbox";
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Turns SUB\A.TXT into folder/SUB/A.TXT. The path must have no drive letter and no leading
// backslash, since the latter would become an absolute path and make the / operator drop the
// folder. Letter case is kept as given.
fs::path host_path(const fs::path& folder, std::string_view dos_path) {
    std::string relative(dos_path);
    for (char& c : relative) {
        if (c == '\\') {
            c = '/';
        }
    }
    return folder / relative;
}

// DOSBox on its own: no sound devices, the fastest emulation, a plain VGA.
constexpr const char* configuration_head = R"([sdl]
output=surface
[dosbox]
machine=svga_s3
memsize=16
[cpu]
core=normal
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[joystick]
joysticktype=none
[dos]
keyboardlayout=none
[autoexec]
)";
}  // namespace

// An empty result means the tests can run; otherwise the text says what is missing.
std::optional<std::string> DosBox::unavailable() {
    if (!dosbox_binary()) {
        return "dosbox is not installed (apt-get install dosbox)";
    }
    for (const char* file : {"dist-dos/ZORVANT.EXE", "dos-tools/SCRDUMP.EXE"}) {
        if (!fs::exists(build_folder() / file)) {
            return "the DOS build is missing " + (build_folder() / file).string() +
                   " (the tests build it unless configured with -DZV_DOS_BUILD=OFF)";
        }
    }
    return std::nullopt;
}

fs::path DosBox::build_folder() {
    // The environment variable wins over the folder compiled in, so a built test can be pointed at
    // another DOS build.
    const char* folder = std::getenv("ZV_DOS_BUILD");
    return folder != nullptr ? fs::path(folder) : fs::path(ZV_DOS_BUILD_DIR);
}

DosBox::DosBox() {
    // mkdtemp replaces the X characters in place, hence the writable string; afterwards it holds
    // the real folder name.
    std::string pattern = (fs::temp_directory_path() / "zv-dosbox-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    root_ = pattern;
    for (const char* folder : {"a", "c", "d", "t", "home"}) {
        fs::create_directories(root_ / folder);
    }
    // The test programs go to T so that C holds nothing but what a test puts or leaves there,
    // which matters when whole drives are compared.
    for (const auto& entry : fs::directory_iterator(build_folder() / "dos-tools")) {
        if (entry.path().extension() == ".EXE") {
            fs::copy_file(entry.path(), drive('T') / entry.path().filename());
        }
    }
}

DosBox::~DosBox() {
    // With an error_code a failed removal is passed over instead of throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// Accepts either case, so 'C' and 'c' give the same folder. Only a, c, d and t are created by the
// constructor.
fs::path DosBox::drive(char letter) const {
    return root_ / std::string(1, static_cast<char>(std::tolower(letter)));
}

void DosBox::write_file(char letter, std::string_view path, std::string_view bytes) {
    const fs::path file = host_path(drive(letter), path);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::optional<std::string> DosBox::read_file(char letter, std::string_view path) const {
    // A missing file gives no value, while an empty file gives an empty string, so tests can tell
    // them apart.
    const fs::path file = host_path(drive(letter), path);
    if (!fs::is_regular_file(file)) {
        return std::nullopt;
    }
    return read_bytes(file);
}

void DosBox::insert_distribution_disk() {
    for (const auto& entry : fs::directory_iterator(build_folder() / "dist-dos")) {
        fs::copy_file(entry.path(), drive('A') / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
}

bool DosBox::run(const std::vector<std::string>& commands, int seconds) {
    const fs::path conf = root_ / "dosbox.conf";
    {
        // The inner block closes the stream, so the configuration is completely on disk before
        // DOSBox is started.
        std::ofstream out(conf);
        // The fixed text ends with the autoexec heading, so the lines written below become the
        // startup commands.
        out << configuration_head;
        out << "@ECHO OFF\n";
        out << "MOUNT A \"" << drive('A').string() << "\" -t floppy\n";
        out << "MOUNT C \"" << drive('C').string() << "\"\n";
        out << "MOUNT D \"" << drive('D').string() << "\"\n";
        out << "MOUNT T \"" << drive('T').string() << "\"\n";
        // The emulated PC's prompt starts with this PATH.
        out << "SET PATH=C:\\ZORVANT\n";
        // Commands begin on drive C, so files they name without a drive land where tests look for
        // them.
        out << "C:\n";
        for (const std::string& command : commands) {
            out << command << "\n";
        }
        // EXIT ends DOSBox after the last command; without it the emulator would sit at its prompt
        // until the deadline.
        out << "EXIT\n";
    }
    const fs::path log = root_ / "dosbox.log";
    const pid_t child = ::fork();
    // The child draws and plays to dummy drivers, so no display is needed, and its HOME lies in
    // the temporary folder, away from the user's own settings. It leaves through _exit, which
    // skips the cleanup and buffers inherited from the test process; 126 means the log could not
    // be opened and 127 that DOSBox could not be started.
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        if (std::freopen(log.c_str(), "w", stdout) == nullptr ||
            std::freopen(log.c_str(), "a", stderr) == nullptr) {
            ::_exit(126);
        }
        const std::string binary = dosbox_binary()->string();
        ::execl(binary.c_str(), "dosbox", "-conf", conf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // A steady clock keeps the limit right even if the system time is changed during the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop can check the
    // deadline every 20 ms.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // Past the deadline the child is killed and then waited for once more, so it does not stay
        // behind as a zombie.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "DOSBox did not finish within " << seconds << " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The exit code means something only after a normal exit, so WIFEXITED is tested first; death
    // by a signal also counts as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        ADD_FAILURE() << "DOSBox failed:\n" << text.str();
        return false;
    }
    return true;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Names are relative to the folder, so trees from different places can be compared directly. A
// directory gets a trailing slash and no content, which makes an empty one count and keeps it
// distinct from an empty file.
std::map<std::string, std::string> files_below(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            files[name + "/"] = "";
        } else {
            files[name] = read_bytes(entry.path());
        }
    }
    return files;
}

// Rows count from 1 and each cell takes two bytes, character first: row 12 begins at 11 * 80 * 2 =
// 1760. Nothing is checked here, so the dump must be valid.
std::string ScreenDump::row(int row) const {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        text += bytes[static_cast<std::size_t>(((row - 1) * 80 + column) * 2)];
    }
    return text;
}

std::string ScreenDump::row_attributes(int row) const {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        // The attribute is the odd byte of the pair, one past the character.
        text += bytes[static_cast<std::size_t>(((row - 1) * 80 + column) * 2 + 1)];
    }
    return text;
}

std::string screen_differences(const ScreenDump& expected, const ScreenDump& actual) {
    // Checked first because the row functions index the bytes without a bounds check.
    if (!expected.valid() || !actual.valid()) {
        return "a screen dump is missing or short";
    }
    std::string report;
    for (int row = 1; row <= 25; ++row) {
        // A row that differs in attributes alone is listed too, though the report prints just the
        // characters.
        if (expected.row(row) != actual.row(row) ||
            expected.row_attributes(row) != actual.row_attributes(row)) {
            report += "row " + std::to_string(row) + "\n  expected [" + expected.row(row) +
                      "]\n  actual   [" + actual.row(row) + "]\n";
        }
    }
    if (expected.cursor_row() != actual.cursor_row() ||
        expected.cursor_column() != actual.cursor_column()) {
        report += "cursor expected " + std::to_string(expected.cursor_row()) + "," +
                  std::to_string(expected.cursor_column()) + " actual " +
                  std::to_string(actual.cursor_row()) + "," +
                  std::to_string(actual.cursor_column()) + "\n";
    }
    return report;
}

}  // namespace zv::test
