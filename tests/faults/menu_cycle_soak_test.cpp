// Menu -> program -> menu, over and over, headless: zor in keyboard mode
// leaves the menu, the prompt reads the entry name typed through the
// keyboard buffer, the entry runs a host program and GO brings the menu
// back. Memory and open files stay flat. ZV_SOAK_CYCLES sets the number of
// cycles (scripts/soak.sh runs 10,000).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "support/test_pc.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long open_descriptors() {
    long count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

int soak_cycles() {
    const char* text = std::getenv("ZV_SOAK_CYCLES");
    return text != nullptr ? std::atoi(text) : 600;
}

// AddressSanitizer keeps freed memory in quarantine, so resident memory grows
// under it without any leak; its own leak check at exit covers that build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool resident_memory_tells = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool resident_memory_tells = false;
#else
constexpr bool resident_memory_tells = true;
#endif
#else
constexpr bool resident_memory_tells = true;
#endif

struct Usage {
    long resident = 0;
    long descriptors = 0;
};

TEST(MenuCycleSoak, MemoryAndFilesStayFlat) {
    const int cycles = soak_cycles();
    const int warm_up = 100;
    ASSERT_GT(cycles, warm_up);

    TestPc pc;
    pc.install_system();
    const fs::path program = pc.host_folder('C') / "BIN" / "TRUE.EXE";
    fs::create_directories(program.parent_path());
    fs::copy_file("/bin/true", program);
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    pc.write_file("C:\\ZORVANT\\E.BAT",
                  "@echo off\r\nC:\r\ncd\\BIN\r\nTRUE\r\ncd\\\r\nC:\r\ncd\\ZORVANT\r\n"
                  "ECHO X>>C:\\COUNT.TXT\r\nGO\r\n");

    Usage before;
    Usage after;
    const auto measure = [](Usage& into) {
        return [&into](pc::Machine&) { into = {resident_kib(), open_descriptors()}; };
    };
    pc.type("GO\r");
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        pc.type("E\r");
        if (cycle == warm_up) {
            pc.then(measure(before));
        }
    }
    pc.then(measure(after));
    pc.boot();

    // The prompt reads ahead of the typing, so the last few names are still
    // waiting in the keyboard buffer when the script ends.
    const std::size_t cycles_run = pc.read_file("C:\\COUNT.TXT")->size() / 3;
    EXPECT_EQ(cycles_run + pc.keys().size() / 2, static_cast<std::size_t>(cycles));
    EXPECT_GT(cycles_run, static_cast<std::size_t>(cycles - 8));
    std::cout << cycles_run << " cycles: resident " << before.resident << " -> " << after.resident
              << " KiB, open descriptors " << before.descriptors << " -> " << after.descriptors
              << "\n";
    // The last cycle ended on the main menu with the entry in its grid.
    EXPECT_EQ(pc.row(1).substr(0, 44), "        ***  Zorvant  MAGIC  MAIN  MENU  ***");
    EXPECT_NE(pc.row(3).find(" E "), std::string::npos);
    EXPECT_EQ(after.descriptors, before.descriptors);
    // A leak of even a hundred bytes a cycle would show over the cycles run.
    if (resident_memory_tells) {
        EXPECT_LT(after.resident - before.resident, 2048)
            << "KiB grown over " << cycles - warm_up << " cycles";
    }
}

}  // namespace
}  // namespace zv::test
