#include "pc/shell/prompt.h"

#include <cctype>
#include <utility>

namespace zv::pc {

namespace {

// The codes that stand for fixed characters.
constexpr std::pair<char, std::string_view> literals[] = {
    {'g', ">"}, {'l', "<"}, {'b', "|"}, {'q', "="}, {'$', "$"}, {'_', "\r\n"}, {'e', "\x1B"},
};

}  // namespace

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
        const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        for (const auto& [letter, text] : literals) {
            if (code == letter) {
                out += text;
            }
        }
        switch (code) {
            case 'p':
                out += facts.path;
                break;
            case 'n':
                out += facts.drive;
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
            case 'h':
                if (!out.empty()) {
                    out.pop_back();
                }
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace zv::pc
