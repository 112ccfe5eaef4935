#pragma once
// DOS 8.3 names: which bytes a name may hold, how a written name is cut to
// eight and three characters, how * and ? patterns match, how names cross
// between the PC (code page 437) and the host (UTF-8), and the NAME~1 alias
// of a host name that is no valid 8.3 name there.

#include <optional>
#include <string>
#include <string_view>

namespace zv::pc {

// Letters, digits, bytes 128 and up, and ! # $ % & ' ( ) - @ ^ _ ` { } ~.
bool is_dos_name_char(unsigned char c);

// Capitals through code page 437's case table: "öl" is "ÖL".
std::string dos_capitals(std::string_view text);

// A path component as DOS reads it: capitals, the name cut to 8 and the
// extension to 3 characters, a trailing dot dropped. With wildcards allowed,
// "*" fills the rest of its part with "?" ("ZOR*.*" gives "ZOR?????.???").
// None for an invalid name (bad byte, empty name part, a second dot).
std::optional<std::string> normalize_dos_name(std::string_view component, bool wildcards);

// True when a name's bytes already are an 8.3 name (any case) without cutting.
bool is_short_host_name(std::string_view host_name);

// The host name (UTF-8) of a name the PC writes in code page 437.
std::string host_spelling(std::string_view dos_name);

// The name a host name is shown under by itself: its characters in code
// page 437, in capitals, when they make an 8.3 name and no device's; none
// when it needs an alias (also for a name that is no UTF-8, or holds a
// character code page 437 lacks).
std::optional<std::string> own_dos_name(std::string_view host_name);

// The alias of a long host name depends on that name alone, so it stays the
// same whatever else the folder holds and across runs: the first 2 valid
// characters (in code page 437, skipping what it lacks) in capitals and 4
// hex digits of a hash of the whole host name,
// then "~1", and the first 3 valid characters after its last dot ("my
// file.text" gives "MY" + digits and "TEX"). Leading dots (hidden files)
// are skipped. Only names whose parts agree take ~2, ~3, ... (name_book.h).
struct AliasParts {
    std::string base;
    std::string extension;
};
AliasParts alias_parts(std::string_view host_name);
// "MY3F0A~1.TEX"; the base is shortened so that the name part stays at 8.
std::string alias_name(const AliasParts& parts, int number);

// Whether an 8.3 name matches a pattern from normalize_dos_name: each "?"
// matches any character or the end of its part.
bool dos_name_matches(std::string_view pattern, std::string_view name);

}  // namespace zv::pc
