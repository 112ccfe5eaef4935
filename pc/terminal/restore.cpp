#include "pc/terminal/restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "pc/runtime/exit_actions.h"

namespace zv::pc::terminal_restore {

namespace {

// Fixed storage, so that a signal handler can walk it: no allocation.
struct Undo {
    int fd = -1;
    bool modes = false;
    termios saved{};
    std::array<char, 128> bytes{};
    std::size_t length = 0;
};

std::array<Undo, 16> undos;
std::atomic<std::size_t> count{0};

void write_all(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written <= 0) {
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// With all 16 slots taken, the entry is dropped and the mark is 16, which forget() ignores.
std::size_t push(const Undo& undo) {
    std::size_t at = count.load();
    if (at < undos.size()) {
        // Filled before the count rises, so a signal in between does not find a half-copied entry.
        undos[at] = undo;
        count.store(at + 1);
    }
    return at;
}

// Undoes the changes registered from first to before end, last first.
void undo_between(std::size_t first, std::size_t end) {
    for (std::size_t left = end; left > first;) {
        const Undo& undo = undos[--left];
        if (undo.modes) {
            tcsetattr(undo.fd, TCSADRAIN, &undo.saved);
        } else {
            write_all(undo.fd, undo.bytes.data(), undo.length);
        }
    }
}

}  // namespace

void install() {
    exit_actions::set(exit_actions::Step::restore_terminal, restore);
    exit_actions::install();
}

std::size_t remember_modes(int fd) {
    Undo undo;
    undo.fd = fd;
    // If this fails, the entry stays as zero bytes to write, and restoring it does nothing.
    if (tcgetattr(fd, &undo.saved) == 0) {
        undo.modes = true;
    }
    return push(undo);
}

std::size_t remember_bytes(int fd, std::string_view bytes) {
    Undo undo;
    undo.fd = fd;
    undo.length = std::min(bytes.size(), undo.bytes.size() - 1);
    std::memcpy(undo.bytes.data(), bytes.data(), undo.length);
    return push(undo);
}

void forget(std::size_t mark) {
    if (mark < count.load()) {
        count.store(mark);
    }
}

void undo(std::size_t mark) {
    const std::size_t end = count.load();
    if (mark < end) {
        count.store(mark);
        undo_between(mark, end);
    }
}

void restore() {
    // Taking the count first makes a second restore (a signal during this
    // one, the terminate handler's abort) find nothing left to do.
    undo_between(0, count.exchange(0));
}

void give_back() {
    undo_between(0, count.load());
}

std::size_t registered() {
    return count.load();
}

}  // namespace zv::pc::terminal_restore
