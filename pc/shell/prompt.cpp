#include "pc/shell/prompt.h"

#include <cctype>

namespace zv::pc {

std::string expand_prompt(std::string_view pattern, const PromptFacts& facts) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '$') {
            out += pattern[i];
            continue;
        }
        if (++i == pattern.size()) {
            break;
        }
        switch (std::tolower(static_cast<unsigned char>(pattern[i]))) {
            case 'p':
                out += facts.path;
                break;
            case 'n':
                out += facts.drive;
                break;
            case 'g':
                out += '>';
                break;
            case 'l':
                out += '<';
                break;
            case 'b':
                out += '|';
                break;
            case 'q':
                out += '=';
                break;
            case 'd':
                out += facts.date;
                break;
            case 't':
                out += facts.time;
                break;
            case 'v':
                out += facts.version;
                break;
            case '_':
                out += "\r\n";
                break;
            case 'h':
                if (!out.empty()) {
                    out.pop_back();
                }
                break;
            case 'e':
                out += '\x1B';
                break;
            case '$':
                out += '$';
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace zv::pc
