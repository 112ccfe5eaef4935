// Writes zorpc's manual page from what `zorpc --help` prints, so the two
// never say different things. The help's layout is the input language:
//   the first line           "zorpc - what it is", the NAME section
//   a line at the margin     a section heading (a trailing ':' dropped)
//   SYNOPSIS lines           one usage a line
//   "  -x, --option ARG  text" in OPTIONS, and "    term  text" elsewhere:
//                            a tagged paragraph, deeper lines continuing it
//   other indented lines     running text; a blank line ends a paragraph

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/program.h"

namespace {

std::size_t indent_of(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text as roff reads it literally: backslashes and minus signs escaped (a
// plain '-' may print as a hyphen, which cannot be typed as an option), and
// a leading '.' or '\'' kept from reading as a request.
std::string roff_text(std::string_view text) {
    std::string out;
    if (!text.empty() && (text.front() == '.' || text.front() == '\'')) {
        out += "\\&";
    }
    for (char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

// An option's tag: option names bold, their arguments italic.
std::string option_tag(std::string_view tag) {
    std::string out;
    std::istringstream words{std::string(tag)};
    std::string word;
    while (words >> word) {
        if (!out.empty()) {
            out += ' ';
        }
        if (word.front() == '-') {
            out += "\\fB" + roff_text(word) + "\\fR";
        } else if (word == "..." || word.back() == ':') {
            out += roff_text(word);
        } else {
            out += "\\fI" + roff_text(word) + "\\fR";
        }
    }
    return out;
}

// Splits "tag  text" at the first run of two blanks; text may be empty.
void split_entry(std::string_view line, std::string_view& tag, std::string_view& text) {
    line = trimmed(line);
    const std::size_t gap = line.find("  ");
    tag = line.substr(0, gap);
    text = gap == std::string_view::npos ? std::string_view{} : trimmed(line.substr(gap));
}

std::string man_page(const std::string& help, const std::string& version) {
    std::vector<std::string_view> lines;
    std::string_view rest = help;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::string out = ".TH ZORPC 1 \"\" \"zorpc " + version + "\" \"User Commands\"\n.nh\n.ad l\n";
    if (lines.empty()) {
        return out;
    }
    out += ".SH NAME\n" + roff_text(lines[0]) + "\n";
    std::string section;
    std::size_t entry_indent = 0;  // of the tagged paragraph being continued, 0 for none
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t indent = indent_of(line);
        if (trimmed(line).empty()) {
            entry_indent = 0;
            out += ".PP\n";
            continue;
        }
        if (indent == 0) {
            section = std::string(line.ends_with(':') ? line.substr(0, line.size() - 1) : line);
            entry_indent = 0;
            out += ".SH " + roff_text(section) + "\n";
            continue;
        }
        if (entry_indent != 0 && indent > entry_indent) {
            out += roff_text(trimmed(line)) + "\n";
            continue;
        }
        const bool option = section == "OPTIONS" && trimmed(line).front() == '-';
        if (option || (section != "OPTIONS" && indent >= 4)) {
            std::string_view tag, text;
            split_entry(line, tag, text);
            out += ".TP\n" + (option ? option_tag(tag) : "\\fB" + roff_text(tag) + "\\fR") + "\n";
            if (!text.empty()) {
                out += roff_text(text) + "\n";
            }
            entry_indent = indent;
            continue;
        }
        entry_indent = 0;
        out += roff_text(trimmed(line)) + "\n";
        if (section == "SYNOPSIS") {
            out += ".br\n";
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_man_page ZORPC VERSION OUTPUT\n";
        return 2;
    }
    const zv::pc::CapturedRun help =
        zv::pc::capture_host_program(argv[1], {"--help"}, std::filesystem::current_path());
    if (!help.run.started || help.run.exit_code != 0) {
        std::cerr << "make_man_page: " << argv[1] << " --help failed: " << help.run.error << "\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << man_page(help.output, argv[2]);
    if (!out) {
        std::cerr << "make_man_page: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
