#include "support/dosbox.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "support/disk_image.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {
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

fs::path host_path(const fs::path& folder, std::string_view dos_path) {
    std::string relative(dos_path);
    for (char& c : relative) {
        if (c == '\\') {
            c = '/';
        }
    }
    return folder / relative;
}

// DOSBox on its own: no sound devices, the fastest emulation, a plain VGA
// unless the test names another machine.
// In a window: its picture one to one (no scaler), the mouse never captured,
// so that the X pointer's place in the window gives the driver's position
// (x = window x / (width - 1) x 720, the mode's own width, and y = window
// y / (height - 1) x 200).
constexpr const char* configuration_head = R"([sdl]
fullscreen=false
output=surface
autolock=false
sensitivity=100
waitonerror=false
[render]
frameskip=0
aspect=false
scaler=none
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

std::optional<std::string> DosBox::unavailable() {
    if (!dosbox_binary()) {
        return "dosbox is not installed (apt-get install dosbox)";
    }
    if (const std::optional<std::string> reason = disk_images_unavailable()) {
        return reason;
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
    const char* folder = std::getenv("ZV_DOS_BUILD");
    return folder != nullptr ? fs::path(folder) : fs::path(ZV_DOS_BUILD_DIR);
}

DosBox::DosBox() {
    for (const char* folder : {"a", "c", "d", "t", "home"}) {
        fs::create_directories(root_.path() / folder);
    }
    for (const auto& entry : fs::directory_iterator(build_folder() / "dos-tools")) {
        if (entry.path().extension() == ".EXE") {
            fs::copy_file(entry.path(), drive('T') / entry.path().filename());
        }
    }
}

DosBox::~DosBox() {
    if (window_ > 0) {
        ::kill(window_, SIGKILL);
        ::waitpid(window_, nullptr, 0);
    }
}

fs::path DosBox::drive(char letter) const {
    return root_.path() / std::string(1, static_cast<char>(std::tolower(letter)));
}

void DosBox::write_file(char letter, std::string_view path, std::string_view bytes) {
    const fs::path file = host_path(drive(letter), path);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::optional<std::string> DosBox::read_file(char letter, std::string_view path) const {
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

void DosBox::put_drive_c_on_a_disk_image() {
    c_on_image_ = true;
}

void DosBox::insert_diskette_image() {
    a_on_image_ = true;
}

void DosBox::set_machine(std::string machine) {
    machine_ = std::move(machine);
}

void DosBox::set_own_commands(std::vector<std::string> commands) {
    own_commands_ = std::move(commands);
}

fs::path DosBox::image_of_c() const {
    return root_.path() / "c.img";
}

void DosBox::write_configuration_at_root(const std::vector<std::string>& commands) const {
    write_configuration(commands, Ending::prompt, Mounts::root);
}

void DosBox::write_configuration(const std::vector<std::string>& commands, Ending ending,
                                 Mounts mounts) const {
    const auto folder = [&](char letter) {
        return mounts == Mounts::root ? std::string(1, static_cast<char>(std::tolower(letter)))
                                      : drive(letter).string();
    };
    std::ofstream out(root_.path() / "dosbox.conf");
    out << "[dosbox]\nmachine=" << machine_ << "\nmemsize=16\n";
    out << configuration_head;
    out << "@ECHO OFF\n";
    if (a_on_image_) {
        out << "IMGMOUNT A \"" << (build_folder() / "ZORVANT.IMG").string() << "\" -t floppy\n";
    } else {
        out << "MOUNT A \"" << folder('A') << "\" -t floppy\n";
    }
    if (c_on_image_) {
        out << "IMGMOUNT C \"" << image_of_c().string() << "\" -t floppy\n";
    } else {
        out << "MOUNT C \"" << folder('C') << "\"\n";
    }
    out << "MOUNT D \"" << folder('D') << "\"\n";
    out << "MOUNT T \"" << folder('T') << "\"\n";
    // The emulated PC's prompt starts with this PATH.
    out << "SET PATH=C:\\ZORVANT\n";
    out << "C:\n";
    for (const std::string& command : own_commands_) {
        out << command << "\n";
    }
    for (const std::string& command : commands) {
        out << command << "\n";
    }
    if (ending == Ending::exit) {
        out << "EXIT\n";
    }
}

pid_t DosBox::spawn(const std::optional<std::string>& display) const {
    const fs::path log = root_.path() / "dosbox.log";
    const fs::path conf = root_.path() / "dosbox.conf";
    const pid_t child = ::fork();
    if (child == 0) {
        if (display) {
            ::setenv("DISPLAY", display->c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
        } else {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("HOME", (root_.path() / "home").c_str(), 1);
        if (std::freopen(log.c_str(), "w", stdout) == nullptr ||
            std::freopen(log.c_str(), "a", stderr) == nullptr) {
            ::_exit(126);
        }
        const std::string binary = dosbox_binary()->string();
        ::execl(binary.c_str(), "dosbox", "-conf", conf.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

bool DosBox::run(const std::vector<std::string>& commands, int seconds) {
    if (c_on_image_ && !pack_disk_image(drive('C'), image_of_c())) {
        return false;
    }
    write_configuration(commands, Ending::exit);
    const pid_t child = spawn(std::nullopt);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "DOSBox did not finish within " << seconds << " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "DOSBox failed:\n" << read_bytes(root_.path() / "dosbox.log");
        return false;
    }
    return !c_on_image_ || unpack_disk_image(image_of_c(), drive('C'));
}

void DosBox::start_in_window(const std::vector<std::string>& commands, const std::string& display) {
    write_configuration(commands, Ending::prompt);
    window_ = spawn(display);
}

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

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
        text += bytes[static_cast<std::size_t>(((row - 1) * 80 + column) * 2 + 1)];
    }
    return text;
}

std::string screen_differences(const ScreenDump& expected, const ScreenDump& actual) {
    if (!expected.valid() || !actual.valid()) {
        return "a screen dump is missing or short";
    }
    std::string report;
    for (int row = 1; row <= 25; ++row) {
        if (expected.row(row) != actual.row(row) ||
            expected.row_attributes(row) != actual.row_attributes(row)) {
            report += "row " + std::to_string(row) + "\n  expected [" + expected.row(row) +
                      "]\n  actual   [" + actual.row(row) + "]\n";
            const std::string want = expected.row_attributes(row);
            const std::string got = actual.row_attributes(row);
            for (std::size_t column = 0; column < want.size(); ++column) {
                if (want[column] != got[column]) {
                    char cell[64];
                    std::snprintf(cell, sizeof cell, "  column %zu: attribute %02X, actual %02X\n",
                                  column + 1, static_cast<unsigned char>(want[column]),
                                  static_cast<unsigned char>(got[column]));
                    report += cell;
                }
            }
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
