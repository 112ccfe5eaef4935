#include "pc/shell/line_editor.h"

namespace zv::pc {

LineEditor::Step LineEditor::key(std::string_view key) {
    Step step;
    if (key.size() != 1) {
        return step;  // nothing, or an extended key
    }
    auto c = static_cast<unsigned char>(key[0]);
    switch (c) {
        case '\r':
            step.done = true;
            step.echo = "\r\n";
            return step;
        case 3:
            step.cancelled = true;
            step.echo = "^C\r\n";
            text_.clear();
            return step;
        case 8:
            if (!text_.empty()) {
                text_.pop_back();
                step.erase = true;
            }
            return step;
        case 27:
            text_.clear();
            step.echo = "\\\r\n";
            return step;
        default:
            break;
    }
    if (c >= 32 && c != 127 && text_.size() < max_length) {
        text_ += static_cast<char>(c);
        step.echo = std::string(1, static_cast<char>(c));
    }
    return step;
}

}  // namespace zv::pc
