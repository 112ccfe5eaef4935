/*
 * Lends out test machines that live as long as the process, at most one per mouse setting, and
 * resets them on each request. A fresh machine is a bare one with the system installed on top, so
 * a second request with the same mouse setting resets the machine already handed out.
 */
#include "fuzz_pc.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace zv::fuzz {
namespace fs = std::filesystem;

namespace {

void empty_folder(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        // A program may have left a read-only file; it goes all the same.
        std::error_code ignored;
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        // This overload throws on failure, so a file that cannot be removed does not pass
        // unnoticed into the next input.
        fs::remove_all(entry.path());
    }
}

}  // namespace

test::TestPc& bare_pc(bool mouse_driver) {
    static std::unique_ptr<test::TestPc> pcs[2];
    std::unique_ptr<test::TestPc>& pc = pcs[mouse_driver ? 1 : 0];
    if (!pc) {
        test::TestPcOptions options;
        options.mouse_driver = mouse_driver;
        options.pacing_microseconds = 20000;  // fewer polls per machine second
        pc = std::make_unique<test::TestPc>(options);
    }
    // The reset runs for a newly built machine and a reused one alike.
    empty_folder(pc->host_folder('C'));
    pc->set_current("C:\\");
    pc->machine().keyboard().clear();
    return *pc;
}

test::TestPc& fresh_pc(bool mouse_driver, std::string_view configuration) {
    test::TestPc& pc = bare_pc(mouse_driver);
    pc.install_system(configuration);
    return pc;
}

void require_confined(test::TestPc& pc) {
    const fs::path drive = pc.host_folder('C');
    // Looks only at the direct neighbours of the drive's folder, without descending into them.
    for (const auto& entry : fs::directory_iterator(drive.parent_path())) {
        if (entry.path() != drive && entry.path().filename() != "PRN.TXT") {
            std::abort();
        }
    }
}

Halves split_at_nul(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = all.find('\0');
    if (nul == std::string_view::npos) {
        return {all, {}};
    }
    // The NUL belongs to neither half: "AB", NUL, "CD" gives "AB" and "CD". Both are views into
    // data and must not outlive it.
    return {all.substr(0, nul), all.substr(nul + 1)};
}

}  // namespace zv::fuzz
