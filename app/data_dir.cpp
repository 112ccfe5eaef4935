#include "app/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/installation_names.h"

namespace zv::app {

namespace {

std::filesystem::path home_directory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

bool holds_the_programs(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / std::string(tool_program_file), error);
}

}  // namespace

std::filesystem::path user_data_directory() {
    // A relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "zorpc";
    }
    return home_directory() / ".local" / "share" / "zorpc";
}

std::optional<std::filesystem::path> distribution_disk() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::filesystem::path> places;
    if (!error) {
        places.push_back(program.parent_path() / "dist");
        places.push_back(program.parent_path().parent_path() / "share" / "zorpc" / "dist");
    }
    places.push_back(std::filesystem::path(ZORPC_DATA_DIR) / "dist");
    for (const std::filesystem::path& place : places) {
        if (holds_the_programs(place)) {
            return place.lexically_normal();
        }
    }
    return std::nullopt;
}

}  // namespace zv::app
