#include "support/scenario.h"

namespace zv::test {

namespace {
constexpr std::size_t snapshot_size = 4010;

int word_at(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     static_cast<unsigned char>(bytes[at + 1]) << 8);
}
}  // namespace

std::optional<Snapshot> parse_snapshot(const std::string& bytes) {
    if (bytes.size() != snapshot_size) {
        return std::nullopt;
    }
    Snapshot snapshot;
    snapshot.screen.bytes = bytes.substr(0, 4002);
    snapshot.buttons = word_at(bytes, 4002);
    snapshot.x = word_at(bytes, 4004);
    snapshot.y = word_at(bytes, 4006);
    snapshot.number = word_at(bytes, 4008) & 0xFFFF;
    return snapshot;
}

std::string script_of(const Input& input) {
    switch (input.kind) {
        case Input::Kind::none:
            return "";
        case Input::Kind::pointer:
            return "mouse-pixel " + std::to_string(input.x) + " " + std::to_string(input.y) + "\n";
        case Input::Kind::click:
            return "click " + input.button + "\n";
        case Input::Kind::key:
            return "key " + input.script_key + "\n";
    }
    return "";
}

bool shows(const ScreenDump& screen, const std::string& text) {
    if (!screen.valid()) {
        return false;
    }
    for (int row = 1; row <= 25; ++row) {
        if (screen.row(row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool ready(const Step& step, const ScreenDump& screen) {
    return step.until.empty() || shows(screen, step.until) != step.absent;
}

}  // namespace zv::test
