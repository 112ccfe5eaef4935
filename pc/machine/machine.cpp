#include "pc/machine/machine.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "pc/machine/machine_impl.h"
#include "pc/runtime/scope_exit.h"
#include "platform/text.h"

namespace zv::pc {

namespace {
// Where DOS keeps things in the emulated PC's memory.
constexpr std::uint16_t mouse_driver_segment = 0xC800;  // int 33h entry when installed
constexpr std::uint16_t mouse_driver_offset = 0x0010;
constexpr std::uint8_t colour_adapter_80x25 = 0x20;

// On the real clock a poll costs at least this, so an idle machine sleeps.
constexpr double least_real_poll_seconds = 20e-6;
constexpr double least_wait_pass_seconds = 0.001;
// A front end that wakes on input sleeps up to a frame at a time.
constexpr double input_sleep_batch_seconds = 1.0 / 60;
// The console bell sounds for about two clock ticks.
constexpr double beep_seconds = 0.1;
constexpr double ticks_per_second = 18.2;

std::uint16_t equipment_word(int diskette_drives) {
    std::uint16_t word = colour_adapter_80x25;
    if (diskette_drives > 0) {
        word |= 0x0001 | static_cast<std::uint16_t>(((std::min(diskette_drives, 4) - 1) & 3) << 6);
    }
    return word;
}
}  // namespace

Machine::Impl::Impl(Machine& owner, MachineConfig machine_config)
    : machine(owner),
      config(std::move(machine_config)),
      mouse(video, config.mouse_driver, config.mouse_buttons),
      memory(video),
      console(video),
      clock(config.virtual_clock) {
    for (int drive = 0; drive < 26; ++drive) {
        if (config.drives[drive]) {
            files.map_drive(drive, *config.drives[drive]);
        }
    }
    files.select_drive(config.start_drive);
    memory.write_word({bios_data_segment, equipment_word_offset},
                      equipment_word(config.diskette_drives));
    memory.write_word({bios_data_segment, screen_columns_offset}, VideoMemory::columns);
    if (mouse.installed()) {
        memory.write_word({0, 0x33 * 4}, mouse_driver_offset);
        memory.write_word({0, 0x33 * 4 + 2}, mouse_driver_segment);
    }
    environment = {{"COMSPEC", std::string(default_comspec)}, {"PATH", "C:\\ZORVANT"}};
    programs.push_back(std::make_unique<ProgramState>(files, first_program_segment));
    write_psp(program(), "");
}

void Machine::Impl::write_psp(const ProgramState& state, std::string_view tail) {
    constexpr std::size_t longest_tail = 126;
    tail = tail.substr(0, longest_tail);
    memory.write_word({state.psp, 0x00}, 0x20CD);  // int 20h, as every PSP starts
    memory.write(FarAddress{state.psp, 0x80}, static_cast<std::uint8_t>(tail.size()));
    memory.write_bytes({state.psp, 0x81}, tail);
    memory.write(FarAddress{state.psp, static_cast<std::uint16_t>(0x81 + tail.size())}, '\r');
}

double Machine::Impl::poll_cost() const {
    const double step = config.pacing_microseconds / 1e6;
    return clock.is_virtual() ? step : std::max(step, least_real_poll_seconds);
}

void Machine::Impl::wait_pass() {
    if (front_end != nullptr) {
        front_end->on_poll(machine);
    }
    clock.spend(std::max(poll_cost(), least_wait_pass_seconds));
}

void Machine::Impl::key_wait_pass(void (Impl::*fallback)()) {
    if (front_end != nullptr && front_end->sleeps_on_input() && !clock.is_virtual()) {
        front_end->await_input(machine);
    } else {
        (this->*fallback)();
    }
}

void Machine::Impl::wait_until(double end, bool key_ends) {
    const std::optional<double> outer = wait_end;
    wait_end = end;
    const ScopeExit restore([this, outer] { wait_end = outer; });
    while (!(key_ends && !keyboard.empty()) && clock.elapsed_seconds() < end) {
        wait_pass();
    }
}

void Machine::Impl::wait_seconds(double seconds) {
    wait_until(clock.elapsed_seconds() + seconds, false);
}

void Machine::Impl::sound(SoundEvent event, double seconds) {
    sounds.push_back(event);
    for (SpeakerOutput* speaker : config.speakers) {
        speaker->play(speaker_note(event, clock.elapsed_seconds(), seconds));
    }
    if (front_end != nullptr) {
        front_end->on_sound(event);
    }
    wait_seconds(seconds);
}

namespace {
MachineConfig complete(MachineConfig config) {
    if (config.programs == nullptr || config.shell == nullptr || config.host_programs == nullptr) {
        throw std::invalid_argument("a machine needs its program table, shell and host programs");
    }
    return config;
}
}  // namespace

Machine::Machine(MachineConfig config)
    : impl_(std::make_unique<Impl>(*this, complete(std::move(config)))) {}

Machine::~Machine() = default;

// ---- Memory ----

std::uint8_t Machine::peek(FarAddress address) {
    return impl_->memory.read(address);
}

void Machine::poke(FarAddress address, std::uint8_t value) {
    impl_->memory.write(address, value);
}

void Machine::poke_cells(FarAddress address, std::string_view text, std::uint8_t attribute) {
    poke_cells_into(*this, address, text, attribute);
}

FarAddress Machine::scratch() {
    return FarAddress{impl_->program().psp, scratch_offset};
}

// ---- Console ----

// The screen is always 80 columns wide: this only sets the BIOS columns
// word again; the screen keeps its contents.
void Machine::set_width_80() {
    impl_->memory.write_word({bios_data_segment, screen_columns_offset}, VideoMemory::columns);
}

void Machine::clear_screen() {
    impl_->console.clear();
}

void Machine::set_colour(int foreground, int background) {
    impl_->console.set_colour(foreground, background);
}

void Machine::move_cursor(int row, int column) {
    impl_->console.move_cursor(row, column);
}

void Machine::show_cursor(bool visible) {
    impl_->console.show_cursor(visible);
}

int Machine::cursor_row() {
    return impl_->console.row();
}

int Machine::cursor_column() {
    return impl_->console.column();
}

void Machine::print(std::string_view text) {
    impl_->console.print(text);
}

void Machine::print_line(std::string_view text) {
    impl_->console.print_line(text);
}

std::uint8_t Machine::screen_character(int row, int column) {
    return impl_->video.character(std::clamp(row, 1, VideoMemory::rows),
                                  std::clamp(column, 1, VideoMemory::columns));
}

std::uint8_t Machine::screen_attribute(int row, int column) {
    return impl_->video.attribute(std::clamp(row, 1, VideoMemory::rows),
                                  std::clamp(column, 1, VideoMemory::columns));
}

// ---- Keys and sound ----

void Machine::pause(int seconds) {
    impl_->wait_until(impl_->clock.elapsed_seconds() + seconds, true);
}

// Every poll that finds nothing new already costs the machine its pacing
// step and lets it sleep (idle_poll), so a program's idle loop is paced
// here without more.
void Machine::idle() {}

void Machine::beep() {
    impl_->sound(SoundEvent{SoundEvent::Kind::beep, 0, 0}, beep_seconds);
}

void Machine::tone(int hertz, int ticks) {
    impl_->sound(SoundEvent{SoundEvent::Kind::tone, hertz, ticks},
                 std::max(ticks, 0) / ticks_per_second);
}

// ---- Clock and random numbers ----

ClockReading Machine::read_clock() {
    const ClockReading reading = impl_->clock.reading();
    idle_poll();
    return reading;
}

std::int32_t Machine::hundredths_since_midnight() {
    const std::int32_t hundredths = impl_->clock.hundredths_since_midnight();
    idle_poll();
    return hundredths;
}

std::uint64_t Machine::random() {
    return impl_->random.next();
}

void Machine::reseed(std::int32_t hundredths) {
    impl_->random.reseed(hundredths);
}

// ---- Text files and directories ----

Platform::FileHandle Machine::open_input(std::string_view path) {
    return impl_->program().text_files.open_input(path);
}

Platform::FileHandle Machine::open_output(std::string_view path) {
    return impl_->program().text_files.open_output(path);
}

Platform::FileHandle Machine::open_append(std::string_view path) {
    return impl_->program().text_files.open_append(path);
}

std::string Machine::read_line(FileHandle file) {
    return impl_->program().text_files.read_line(file);
}

bool Machine::at_end(FileHandle file) {
    return impl_->program().text_files.at_end(file);
}

void Machine::write(FileHandle file, std::string_view text) {
    impl_->program().text_files.write(file, text);
}

void Machine::close(FileHandle file) {
    impl_->program().text_files.close(file);
}

void Machine::close_all() {
    impl_->program().text_files.close_all();
}

void Machine::delete_files(std::string_view pattern) {
    impl_->program().text_files.delete_files(pattern);
}

void Machine::rename_file(std::string_view from, std::string_view to) {
    impl_->program().text_files.rename_file(from, to);
}

void Machine::make_directory(std::string_view path) {
    impl_->program().text_files.make_directory(path);
}

void Machine::change_directory(std::string_view path) {
    impl_->program().text_files.change_directory(path);
}

// ---- Failure trap ----

void Machine::arm_trap(TrapHandler handler, void* context) {
    impl_->program().trap.arm(handler, context);
}

void Machine::disarm_trap() {
    impl_->program().trap.disarm();
}

Platform::Trap Machine::armed_trap() {
    return impl_->program().trap.armed_trap();
}

void Machine::set_location(std::int32_t location) {
    impl_->program().trap.set_location(location);
}

FailureRecord Machine::last_failure() {
    return impl_->program().trap.last_failure();
}

void Machine::do_raise_failure(int code) {
    impl_->program().trap.raise(code);
}

// ---- Parts ----

DosFileSystem& Machine::files() {
    return impl_->files;
}

KeyboardBuffer& Machine::keyboard() {
    return impl_->keyboard;
}

MouseDriver& Machine::mouse() {
    return impl_->mouse;
}

Clock& Machine::clock() {
    return impl_->clock;
}

const std::vector<SoundEvent>& Machine::sounds() const {
    return impl_->sounds;
}

// ---- Environment ----

std::optional<std::string> Machine::environment(std::string_view name) const {
    const std::string key = to_upper(name);
    for (const auto& [variable, value] : impl_->environment) {
        if (variable == key) {
            return value;
        }
    }
    return std::nullopt;
}

void Machine::set_environment(std::string_view name, std::string_view value) {
    const std::string key = to_upper(name);
    auto& list = impl_->environment;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (value.empty()) {
        if (found != list.end()) {
            list.erase(found);
        }
    } else if (found != list.end()) {
        found->second = std::string(value);
    } else {
        list.emplace_back(key, std::string(value));
    }
}

const std::vector<std::pair<std::string, std::string>>& Machine::environment_list() const {
    return impl_->environment;
}

// ---- Screen read-back ----

std::string Machine::row_text(int row) {
    std::string text;
    for (int column = 1; column <= VideoMemory::columns; ++column) {
        text.push_back(static_cast<char>(screen_character(row, column)));
    }
    return text;
}

std::string Machine::row_attributes(int row) {
    std::string bytes;
    for (int column = 1; column <= VideoMemory::columns; ++column) {
        bytes.push_back(static_cast<char>(screen_attribute(row, column)));
    }
    return bytes;
}

CursorState Machine::cursor() const {
    const Console& console = impl_->console;
    return CursorState{console.row(), console.column(), console.cursor_visible()};
}

std::uint64_t Machine::video_changes() const {
    return impl_->video.changes();
}

// ---- Input and time ----

void Machine::set_front_end(FrontEnd* front_end) {
    impl_->front_end = front_end;
    if (front_end != nullptr && front_end->sleeps_on_input()) {
        impl_->clock.set_sleeper(
            [this](double seconds) { return impl_->front_end->sleep(*this, seconds); },
            input_sleep_batch_seconds);
    } else {
        impl_->clock.set_sleeper(nullptr, 0);
    }
}

FrontEnd* Machine::front_end() const {
    return impl_->front_end;
}

void Machine::set_pass_through(PassThroughInput* input) {
    impl_->pass_through = input;
}

PassThroughInput* Machine::pass_through() const {
    return impl_->pass_through;
}

void Machine::idle_poll() {
    if (impl_->front_end != nullptr) {
        impl_->front_end->on_poll(*this);
    }
    impl_->clock.spend(impl_->poll_cost());
}

void Machine::busy_poll() {
    if (impl_->front_end != nullptr) {
        impl_->front_end->on_busy(*this);
    }
}

void Machine::idle_poll_after(double seconds) {
    if (impl_->front_end != nullptr) {
        impl_->front_end->on_poll(*this);
    }
    if (impl_->clock.is_virtual()) {
        impl_->clock.spend(seconds);
    }
}

double Machine::elapsed_seconds() {
    return impl_->clock.elapsed_seconds();
}

std::optional<double> Machine::clock_wait_end() const {
    return impl_->wait_end;
}

void Machine::print_screen() {
    if (impl_->config.printer_file.empty()) {
        return;
    }
    std::ofstream printer(impl_->config.printer_file, std::ios::binary | std::ios::app);
    for (int row = 1; row <= VideoMemory::rows; ++row) {
        std::string text = row_text(row);
        text.erase(text.find_last_not_of(' ') + 1);
        printer << text << "\r\n";
    }
}

}  // namespace zv::pc
