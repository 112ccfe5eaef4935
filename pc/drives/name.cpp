#include "pc/drives/name.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/drives/file_system.h"
#include "pc/text/code_page_437.h"
#include "pc/text/utf8.h"
#include "platform/text.h"

namespace zv::pc {
namespace {

constexpr std::string_view punctuation = "!#$%&'()-@^_`{}~";

struct Parts {
    std::string_view name;
    std::string_view extension;
    bool has_dot = false;
};

Parts split_at_dot(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        return {text, {}, false};
    }
    return {text.substr(0, dot), text.substr(dot + 1), true};
}

// One part of a name, cut to its width; false for a byte DOS refuses.
bool normalize_part(std::string_view part, std::size_t width, bool wildcards, std::string& out) {
    std::size_t taken = 0;
    for (const char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        const bool wild = wildcards && (c == '*' || c == '?');
        if (!wild && !is_dos_name_char(c)) {
            return false;
        }
        if (taken == width) {
            continue;  // DOS drops what lies past the width
        }
        if (c == '*') {
            out.append(width - taken, '?');
            taken = width;
        } else {
            out.push_back(ch);
            ++taken;
        }
    }
    return true;
}

// The 11-byte directory form: name and extension padded with blanks.
std::array<char, 11> padded_form(std::string_view name) {
    std::array<char, 11> form;
    form.fill(' ');
    if (name == "." || name == "..") {
        name.copy(form.data(), name.size());
        return form;
    }
    const Parts parts = split_at_dot(name);
    parts.name.copy(form.data(), std::min<std::size_t>(parts.name.size(), 8));
    parts.extension.copy(form.data() + 8, std::min<std::size_t>(parts.extension.size(), 3));
    return form;
}

// The first characters of a host name that a DOS name may hold, in code
// page 437; a byte that starts no UTF-8 character is passed over.
std::string valid_characters(std::string_view text, std::size_t limit) {
    std::string out;
    while (!text.empty() && out.size() < limit) {
        const std::optional<char32_t> character = take_utf8_character(text);
        if (!character) {
            text.remove_prefix(1);
            continue;
        }
        const std::optional<std::uint8_t> byte =
            *character < 0x80 ? std::optional<std::uint8_t>(*character) : cp437_byte(*character);
        if (byte && is_dos_name_char(*byte)) {
            out.push_back(static_cast<char>(*byte));
        }
    }
    return dos_capitals(out);
}

}  // namespace

bool is_dos_name_char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 128 ||
           punctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

std::optional<std::string> normalize_dos_name(std::string_view component, bool wildcards) {
    const Parts parts = split_at_dot(component);
    if (parts.name.empty() || parts.extension.find('.') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string out;
    if (!normalize_part(parts.name, 8, wildcards, out)) {
        return std::nullopt;
    }
    std::string extension;
    if (!normalize_part(parts.extension, 3, wildcards, extension)) {
        return std::nullopt;
    }
    if (!extension.empty()) {
        out += '.';
        out += extension;
    }
    return dos_capitals(out);
}

bool is_short_host_name(std::string_view host_name) {
    const Parts parts = split_at_dot(host_name);
    if (parts.name.empty() || parts.name.size() > 8 || parts.extension.size() > 3 ||
        (parts.has_dot && parts.extension.empty())) {
        return false;
    }
    const auto valid = [](std::string_view part) {
        for (const char ch : part) {
            if (!is_dos_name_char(static_cast<unsigned char>(ch))) {
                return false;
            }
        }
        return true;
    };
    return valid(parts.name) && valid(parts.extension);
}

std::string dos_capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(cp437_upper(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::string host_spelling(std::string_view dos_name) {
    return cp437_to_utf8(dos_name);
}

std::optional<std::string> own_dos_name(std::string_view host_name) {
    const std::optional<std::string> spelled = utf8_to_cp437(host_name);
    if (!spelled || !is_short_host_name(*spelled)) {
        return std::nullopt;
    }
    std::string capitals = dos_capitals(*spelled);
    if (DosFileSystem::is_device_name(capitals)) {
        return std::nullopt;
    }
    return capitals;
}

namespace {

// FNV-1a: the same on every host and every run, unlike std::hash.
std::uint32_t name_hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char ch : text) {
        hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    }
    return hash;
}

std::string hex_digits(std::uint32_t value, int count) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(count), '0');
    for (int i = count - 1; i >= 0; --i, value >>= 4) {
        out[static_cast<std::size_t>(i)] = digits[value & 0xF];
    }
    return out;
}

}  // namespace

AliasParts alias_parts(std::string_view host_name) {
    const std::uint32_t hash = name_hash(host_name);
    const auto first = host_name.find_first_not_of('.');
    host_name = first == std::string_view::npos ? std::string_view{} : host_name.substr(first);
    const auto dot = host_name.rfind('.');
    AliasParts parts;
    if (dot == std::string_view::npos) {
        parts.base = valid_characters(host_name, 2);
    } else {
        parts.base = valid_characters(host_name.substr(0, dot), 2);
        parts.extension = valid_characters(host_name.substr(dot + 1), 3);
    }
    parts.base = parts.base.substr(0, 2) + hex_digits((hash >> 16) ^ (hash & 0xFFFF), 4);
    return parts;
}

std::string alias_name(const AliasParts& parts, int number) {
    const std::string tail = "~" + decimal(number);
    std::string name = parts.base.substr(0, 8 - std::min<std::size_t>(tail.size(), 8)) + tail;
    if (!parts.extension.empty()) {
        name += '.' + parts.extension;
    }
    return name;
}

bool dos_name_matches(std::string_view pattern, std::string_view name) {
    const auto p = padded_form(pattern);
    const auto n = padded_form(name);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '?' && p[i] != n[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace zv::pc
