#pragma once
// A Platform in front of an emulated PC that records every software
// interrupt a routine makes and lets a test answer some of them itself, for
// what the machine cannot show (a network drive, a refused query, a call
// that must never be made).

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zv::test {

struct InterruptCall {
    std::uint8_t number = 0;
    Registers in;
};

class WatchedPc final : public Platform {
  public:
    // Answers a call in place of the machine when it returns true.
    using Answer = std::function<bool(std::uint8_t number, Registers& registers)>;

    explicit WatchedPc(Platform& machine) : machine_(machine) {}

    void answer_with(Answer answer) { answer_ = std::move(answer); }
    // Keys and random numbers in [0, 1) given by the test in place of the
    // machine's.
    void keys_from(std::function<std::string()> keys) { keys_ = std::move(keys); }
    void random_from(std::function<double()> numbers) { numbers_ = std::move(numbers); }
    // The seeds given to reseed, in seconds.
    const std::vector<double>& reseeds() const { return reseeds_; }
    const std::vector<InterruptCall>& calls() const { return calls_; }
    // The calls of one interrupt, as their AX values on entry.
    std::vector<std::uint16_t> functions_of(std::uint8_t number) const {
        std::vector<std::uint16_t> functions;
        for (const InterruptCall& call : calls_) {
            if (call.number == number) {
                functions.push_back(call.in.ax);
            }
        }
        return functions;
    }

    void interrupt(std::uint8_t number, Registers& registers) override {
        calls_.push_back({number, registers});
        if (answer_ && answer_(number, registers)) {
            return;
        }
        machine_.interrupt(number, registers);
    }
    std::uint8_t peek(FarAddress address) override { return machine_.peek(address); }
    void poke(FarAddress address, std::uint8_t value) override { machine_.poke(address, value); }
    FarAddress scratch() override { return machine_.scratch(); }
    void set_width_80() override { machine_.set_width_80(); }
    void clear_screen() override { machine_.clear_screen(); }
    void set_colour(int foreground, int background) override {
        machine_.set_colour(foreground, background);
    }
    void move_cursor(int row, int column) override { machine_.move_cursor(row, column); }
    void show_cursor(bool visible) override { machine_.show_cursor(visible); }
    int cursor_row() override { return machine_.cursor_row(); }
    int cursor_column() override { return machine_.cursor_column(); }
    void print(std::string_view text) override { machine_.print(text); }
    void print_line(std::string_view text) override { machine_.print_line(text); }
    std::uint8_t screen_character(int row, int column) override {
        return machine_.screen_character(row, column);
    }
    std::uint8_t screen_attribute(int row, int column) override {
        return machine_.screen_attribute(row, column);
    }
    std::string read_key() override { return keys_ ? keys_() : machine_.read_key(); }
    void pause(int seconds) override { machine_.pause(seconds); }
    void idle() override { machine_.idle(); }
    void beep() override { machine_.beep(); }
    void tone(int hertz, int ticks) override { machine_.tone(hertz, ticks); }
    ClockReading read_clock() override { return machine_.read_clock(); }
    std::int32_t hundredths_since_midnight() override {
        return machine_.hundredths_since_midnight();
    }
    std::uint64_t random() override {
        return numbers_ ? static_cast<std::uint64_t>(numbers_() * 0x1p64) : machine_.random();
    }
    void reseed(std::int32_t hundredths) override {
        reseeds_.push_back(hundredths / 100.0);
        machine_.reseed(hundredths);
    }
    FileHandle open_input(std::string_view path) override { return machine_.open_input(path); }
    FileHandle open_output(std::string_view path) override { return machine_.open_output(path); }
    FileHandle open_append(std::string_view path) override { return machine_.open_append(path); }
    std::string read_line(FileHandle file) override { return machine_.read_line(file); }
    bool at_end(FileHandle file) override { return machine_.at_end(file); }
    void write(FileHandle file, std::string_view text) override { machine_.write(file, text); }
    void close(FileHandle file) override { machine_.close(file); }
    void close_all() override { machine_.close_all(); }
    void delete_files(std::string_view pattern) override { machine_.delete_files(pattern); }
    void rename_file(std::string_view from, std::string_view to) override {
        machine_.rename_file(from, to);
    }
    void make_directory(std::string_view path) override { machine_.make_directory(path); }
    void change_directory(std::string_view path) override { machine_.change_directory(path); }
    void run_command(std::string_view command_line) override { machine_.run_command(command_line); }
    void do_start_in_place(std::string_view program, std::string_view tail) override {
        machine_.start_in_place(program, tail);
    }
    void do_end_program() override { machine_.end_program(); }
    void arm_trap(TrapHandler handler, void* context) override {
        machine_.arm_trap(handler, context);
    }
    void disarm_trap() override { machine_.disarm_trap(); }
    Trap armed_trap() override { return machine_.armed_trap(); }
    void set_location(std::int32_t location) override { machine_.set_location(location); }
    FailureRecord last_failure() override { return machine_.last_failure(); }
    void do_raise_failure(int code) override { machine_.raise_failure(code); }

  private:
    Platform& machine_;
    Answer answer_;
    std::function<std::string()> keys_;
    std::function<double()> numbers_;
    std::vector<InterruptCall> calls_;
    std::vector<double> reseeds_;
};

}  // namespace zv::test
