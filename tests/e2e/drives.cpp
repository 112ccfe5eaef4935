#include "drives.h"

#include <algorithm>
#include <cctype>

namespace zv::e2e {

namespace fs = std::filesystem;

namespace {

struct HostProgram {
    const char* dos_path;
    const char* text;
};

const HostProgram programs[] = {
    {"D:\\TOOLS\\EDIT\\WRITE.EXE", "#!/bin/sh\necho \"WRITE $*\" >> WRITE.LOG\n"},
    {"D:\\TOOLS\\CALC\\ADD.EXE", "#!/bin/sh\necho \"ADD $*\" >> ADD.LOG\n"},
};

}  // namespace

Drives::Drives() {
    reset();
}

void Drives::reset() const {
    for (const char* drive : {"C", "D"}) {
        fs::remove_all(folder() / drive);
        fs::create_directories(folder() / drive);
    }
    for (const HostProgram& program : programs) {
        const fs::path path = host_path(program.dos_path);
        fs::create_directories(path.parent_path());
        pc::write_host_file(path, program.text);
        fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    }
}

fs::path Drives::host_path(std::string_view dos_path) const {
    fs::path path = folder() / std::string(1, static_cast<char>(std::toupper(dos_path[0])));
    std::string rest(dos_path.substr(2));
    std::ranges::replace(rest, '\\', '/');
    return path / fs::path(rest).relative_path();
}

std::optional<std::string> Drives::file(std::string_view dos_path) const {
    const fs::path path = host_path(dos_path);
    if (!fs::is_regular_file(path)) {
        return std::nullopt;
    }
    return pc::read_host_file(path);
}

std::vector<std::string> Drives::names_in(std::string_view dos_directory) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(host_path(dos_directory), error)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> Drives::options() const {
    return {"--drive",   "C=" + (folder() / "C").string(),
            "--drive",   "D=" + (folder() / "D").string(),
            "--printer", (folder() / "PRINTER.TXT").string()};
}

fs::path distribution_disk() {
    return fs::path(ZORPC_BINARY).parent_path() / "dist";
}

}  // namespace zv::e2e
