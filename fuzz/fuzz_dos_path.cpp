// The DOS path parser and the 8.3 name rules under it. Byte 0 picks the
// current drive, byte 1 the use (file, directory, pattern); the rest is the
// path text. A parsed path must hold only normalised 8.3 components and read
// back the same from its own text; a name made on the PC must come back
// from its host name as itself.

#include <cstdlib>
#include <string>
#include <vector>

#include "pc/drives/file_system.h"
#include "pc/drives/name.h"
#include "pc/drives/path.h"

namespace {

using zv::pc::PathUse;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const std::vector<std::string> game_directory = {"ZORVANT", "GAMES"};
const std::vector<std::string> root;

// A (0) at its root, C (2) in \ZORVANT\GAMES, every other drive absent.
const std::vector<std::string>* current_directory(int drive) {
    return drive == 0 ? &root : drive == 2 ? &game_directory : nullptr;
}

void check_name_rules(std::string_view text) {
    for (const bool wildcards : {false, true}) {
        if (const auto name = zv::pc::normalize_dos_name(text, wildcards)) {
            require(!name->empty() && name->size() <= 12);
            require(zv::pc::normalize_dos_name(*name, wildcards) == name);
            zv::pc::dos_name_matches(*name, *name);
            if (!wildcards && !zv::pc::DosFileSystem::is_device_name(*name)) {
                require(zv::pc::own_dos_name(zv::pc::host_spelling(*name)) == name);
            }
        }
    }
    const zv::pc::AliasParts parts = zv::pc::alias_parts(text);
    for (const int number : {1, 9, 10, 999999}) {
        const std::string alias = zv::pc::alias_name(parts, number);
        require(zv::pc::is_short_host_name(alias));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int current_drive = data[0] % 26;
    const auto use = static_cast<PathUse>(data[1] % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto parsed = zv::pc::parse_dos_path(text, current_drive, &current_directory, use);
    require(parsed.value.drive >= 0 && parsed.value.drive < 26);
    if (parsed.ok()) {
        require(current_directory(parsed.value.drive) != nullptr);
        const auto& components = parsed.value.components;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const bool last = i + 1 == components.size();
            require(components[i] != "." && components[i] != "..");
            require(zv::pc::normalize_dos_name(components[i], last && use == PathUse::pattern) ==
                    components[i]);
        }
        const auto again =
            zv::pc::parse_dos_path(parsed.value.text(), current_drive, &current_directory, use);
        require(again.ok() && again.value.drive == parsed.value.drive &&
                again.value.components == components);
    }
    check_name_rules(text);
    return 0;
}
