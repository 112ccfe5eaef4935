#include "shell_machine_fixture.h"

#include "host_time.h"
#include "pc/machine/program_image.h"

namespace zv::pc::test {

namespace {

std::string command_tail(Platform& pc) {
    Registers registers;
    registers.set_ah(0x62);
    pc.interrupt(0x21, registers);
    FarAddress length{registers.bx, 0x80};
    std::string tail;
    for (int i = 0; i < pc.peek(length); ++i) {
        tail += static_cast<char>(pc.peek(length.plus(static_cast<std::uint16_t>(1 + i))));
    }
    return tail;
}

void store_key(Platform& pc, char character, std::uint8_t scan) {
    Registers registers;
    registers.set_ah(0x05);
    registers.cx = static_cast<std::uint16_t>((scan << 8) | static_cast<std::uint8_t>(character));
    pc.interrupt(0x16, registers);
}

}  // namespace

ProgramMain shell_test_programs(std::string_view name) {
    if (name == "args") {
        return [](Platform& pc) { pc.print_line("[" + command_tail(pc) + "]"); };
    }
    if (name == "park") {
        return [](Platform& pc) { pc.move_cursor(10, 5); };
    }
    if (name == "hand") {
        return [](Platform& pc) {
            for (char c : std::string_view("MYGAME")) {
                store_key(pc, c, 0);
            }
            store_key(pc, '\r', 0x1C);
        };
    }
    if (name == "com") {
        return [](Platform& pc) { pc.print_line("COM"); };
    }
    if (name == "exe") {
        return [](Platform& pc) { pc.print_line("EXE"); };
    }
    if (name == "listing") {
        return [](Platform& pc) { pc.run_command("DIR C:\\ZORVANT\\*.BAT | SORT > ZOR_DIR.ZO$"); };
    }
    return nullptr;
}

ShellMachine::ShellMachine() {
    pc_.map_drive('C', false, 1000000);
    config.pacing_microseconds = 0;
    config.programs = &shell_test_programs;
    pc_.front_end = &feeder;
}

ShellMachine::~ShellMachine() = default;

Machine& ShellMachine::machine() {
    return pc_.machine();
}

void ShellMachine::add_drive_a() {
    pc_.map_drive('A', true);
}

void ShellMachine::write(const std::string& relative, std::string_view bytes) {
    date_host_file(pc_.folder().write(relative, bytes));
}

void ShellMachine::image(const std::string& relative, std::string_view program) {
    write(relative, make_program_image(program));
}

void ShellMachine::make_folder(const std::string& relative) {
    std::filesystem::create_directories(pc_.folder().path() / relative);
}

std::optional<std::string> ShellMachine::read(const std::string& relative) const {
    if (!exists(relative)) {
        return std::nullopt;
    }
    return read_host_file(host_path(relative));
}

std::filesystem::path ShellMachine::host_path(const std::string& relative) const {
    return pc_.folder().path() / relative;
}

bool ShellMachine::exists(const std::string& relative) const {
    return std::filesystem::exists(host_path(relative));
}

std::map<std::string, std::string> ShellMachine::tree(const std::string& relative) const {
    std::map<std::string, std::string> entries;
    const std::filesystem::path top = host_path(relative);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        const std::string name = entry.path().lexically_relative(top).generic_string();
        entries[name] = entry.is_directory() ? "<DIR>" : read_host_file(entry.path());
    }
    return entries;
}

void ShellMachine::type(std::string_view text) {
    for (char c : text) {
        feeder.keys.push_back(Keystroke{static_cast<std::uint8_t>(c),
                                        static_cast<std::uint8_t>(c == '\r' ? 0x1C : 0)});
    }
}

void ShellMachine::boot() {
    machine().boot();
}

std::string ShellMachine::row(int number) {
    std::string text = machine().row_text(number);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<std::string> ShellMachine::rows(int first, int last) {
    std::vector<std::string> out;
    for (int number = first; number <= last; ++number) {
        out.push_back(row(number));
    }
    return out;
}

}  // namespace zv::pc::test
