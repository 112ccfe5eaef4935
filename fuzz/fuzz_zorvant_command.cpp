// split_command_words and the dispatch of zorvant. The input up to its first
// NUL byte is the command tail (at most 127 bytes, as DOS passes it); the
// rest is typed, one key per byte, while the tool runs on an installed
// system. Byte 0 of the rest chooses the mouse driver, the start directory
// and whether the system is installed at all.

#include <cstdlib>
#include <string>

#include "common/command_line.h"
#include "fuzz_pc.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The words joined by single blanks give back the text, up to the ninth.
void check_split(std::string_view text) {
    const zv::CommandWords words = zv::split_command_words(text);
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) {
        require(words[i].find(' ') == std::string::npos);
        joined += (i == 0 ? "" : " ") + words[i];
    }
    const std::size_t kept = std::min(joined.size(), text.size());
    require(text.substr(0, kept) == std::string_view(joined).substr(0, kept));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [tail, rest] = zv::fuzz::split_at_nul(data, size);
    if (tail.size() > 127 || rest.size() > 200) {
        return 0;
    }
    check_split(tail);
    const std::uint8_t choice = rest.empty() ? 0 : static_cast<std::uint8_t>(rest[0]);
    const bool mouse = (choice & 1) != 0;
    zv::test::TestPc& pc = (choice & 4) != 0 ? zv::fuzz::bare_pc(mouse) : zv::fuzz::fresh_pc(mouse);
    if ((choice & 6) == 2) {
        pc.set_current("C:\\ZORVANT\\GAMES");
    }
    if (rest.size() > 1) {
        pc.type(rest.substr(1));
    }
    pc.run("zorvant", tail);
    zv::fuzz::require_confined(pc);
    return 0;
}
