#include "dosbox_window/scenario.h"

namespace zv::test {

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
