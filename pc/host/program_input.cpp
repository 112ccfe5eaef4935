#include "pc/host/program_input.h"

#include <algorithm>
#include <vector>

#include "pc/machine/machine.h"

namespace zv::pc {

namespace {

// More than a terminal holds unread: its input buffer takes 4,096 bytes, and
// a program is given more only once it has read what it had.
constexpr std::size_t remembered_bytes = 8192;

}  // namespace

ProgramInput::ProgramInput(Machine& machine) : machine_(machine) {
    machine_.set_pass_through(&passed_);
}

ProgramInput::~ProgramInput() {
    machine_.set_pass_through(nullptr);
}

std::optional<PassedInput> ProgramInput::next() const {
    if (const std::optional<Keystroke> key = machine_.keyboard().peek()) {
        return PassedInput{PassedInput::Kind::key, *key};
    }
    if (!passed_.empty()) {
        return passed_.front();
    }
    return std::nullopt;
}

void ProgramInput::take() {
    if (!machine_.keyboard().pop() && !passed_.empty()) {
        passed_.pop_front();
    }
}

void ProgramInput::written(std::optional<PassedInput> input, std::size_t bytes) {
    written_.push_back({input, bytes});
    written_bytes_ += bytes;
    while (written_bytes_ - written_.front().bytes >= remembered_bytes) {
        written_bytes_ -= written_.front().bytes;
        written_.pop_front();
    }
}

void ProgramInput::give_back(std::size_t unread_bytes) {
    std::vector<Keystroke> keys;
    const auto add = [&keys](const std::optional<PassedInput>& input) {
        if (input && input->kind == PassedInput::Kind::key) {
            keys.push_back(input->key);
        }
    };
    // A key whose bytes went only partly unread is given back whole.
    auto unread = written_.end();
    for (std::size_t left = unread_bytes; left > 0 && unread != written_.begin();) {
        --unread;
        left -= std::min(left, unread->bytes);
    }
    std::for_each(unread, written_.end(), [&add](const Written& each) { add(each.input); });
    KeyboardBuffer& buffer = machine_.keyboard();
    while (const std::optional<Keystroke> key = buffer.pop()) {
        keys.push_back(*key);
    }
    std::for_each(passed_.begin(), passed_.end(), add);
    written_.clear();
    written_bytes_ = 0;
    passed_.clear();
    for (const Keystroke& key : keys) {
        if (!buffer.push(key)) {
            break;  // the BIOS buffer is full: the rest is lost, as type-ahead is
        }
    }
}

}  // namespace zv::pc
