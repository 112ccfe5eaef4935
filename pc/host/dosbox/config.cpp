#include "pc/host/dosbox/config.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/text.h"

namespace zv::pc {

namespace {

// DOSBox's own drive with MOUNT and its other tools.
constexpr int drive_z = 25;

char letter(int drive) {
    return static_cast<char>('A' + drive);
}

bool is_control(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A batch line reads "%%" as one "%".
std::string batch_text(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        if (c == '%') {
            escaped += '%';
        }
    }
    return escaped;
}

bool word_carried(std::string_view word) {
    return std::ranges::none_of(word, [](char c) {
        return c == '<' || c == '>' || c == '|' || c == ' ' ||
               is_control(static_cast<unsigned char>(c));
    });
}

// The section a line opens ("autoexec" for "[AutoExec]"), or nothing.
std::optional<std::string> section_name(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '[') {
        return std::nullopt;
    }
    const std::size_t end = line.find(']', start);
    std::string name(line.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
    std::ranges::transform(name, name.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return name;
}

// The user's settings with LF line ends and without their [autoexec]
// section: the program's own start replaces it (a copied configuration's
// MOUNT lines would clash with ours).
std::string settings_without_autoexec(std::string_view settings) {
    std::string kept;
    bool in_autoexec = false;
    while (!settings.empty()) {
        const std::size_t end = settings.find('\n');
        std::string_view line = settings.substr(0, end);
        settings.remove_prefix(end == std::string_view::npos ? settings.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (const std::optional<std::string> name = section_name(line)) {
            in_autoexec = *name == "autoexec";
        }
        if (!in_autoexec) {
            kept += line;
            kept += '\n';
        }
    }
    return kept;
}

}  // namespace

DosboxConfig make_dosbox_config(const DosboxStart& start) {
    DosboxConfig config;
    if (start.current_drive == drive_z || to_upper(start.program).starts_with("Z:")) {
        config.refusal = "DOSBox keeps drive Z: for itself";
        return config;
    }
    if (!std::ranges::all_of(start.words, word_carried)) {
        config.refusal = "DOSBox cannot take the command line (<, > or | or a control character)";
        return config;
    }
    std::string lines = settings_without_autoexec(start.user_settings);
    lines += "[autoexec]\n@echo off\n";
    for (const DosboxMount& mount : start.mounts) {
        if (mount.drive == drive_z) {
            continue;
        }
        lines += std::string("mount ") + letter(mount.drive) + " /proc/self/fd/" +
                 decimal(mount.folder) + (mount.read_only ? " -t cdrom" : "") + "\n";
    }
    lines += std::string(1, letter(start.current_drive)) + ":\n";
    lines += "cd \\" + batch_text(start.current_directory) + "\n";
    std::string command = batch_text(start.program);
    for (const std::string& word : start.words) {
        command += " " + batch_text(word);
    }
    lines += command + "\nexit\n";
    config.text = std::move(lines);
    return config;
}

}  // namespace zv::pc
