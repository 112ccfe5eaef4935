// A wildcard walk over long host names (each seen under its alias) costs
// the same for each name whatever the folder's size: what DEL, COPY, REN
// and DIR allocate over 750 names and over 3,000 (counted, not timed)
// grows as the names do, not as their square. And DEL takes every one.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "allocation_probe.h"
#include "pc/runtime/host_files.h"
#include "pc/shell/interpreter.h"
#include "shell_machine_fixture.h"

namespace zv::pc::test {
namespace {

namespace fs = std::filesystem;

// The walks run on D:, which has no size limit: a drive with one counts
// its bytes at every write.
class WalkCost : public ShellMachine {
  protected:
    WalkCost() {
        make_folder("D");
        config.drives[3] = DriveMapping{host_path("D"), false, std::nullopt};
        config.start_drive = 3;
    }
    // A folder below D: of long names like longname_0001.txt.
    void fill(const std::string& folder, int count) {
        make_folder("D/" + folder);
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "longname_%04d.txt", i);
            write_host_file(host_path("D/" + folder) / name, "x");
        }
    }
    // The blocks a command line allocates.
    std::size_t cost(const std::string& line) {
        Shell shell(machine());
        mark_allocations();
        shell.run_line(line);
        return allocations_since_mark();
    }
    std::size_t files_in(const std::string& folder) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             fs::directory_iterator(host_path("D/" + folder))) {
            ++count;
        }
        return count;
    }
};

TEST_F(WalkCost, DelCopyRenAndDirGrowAsTheNamesDo) {
    constexpr int small = 750;
    constexpr int large = 3000;
    const char* commands[] = {"DEL %s\\*.TXT", "COPY %s\\*.TXT %sC >NUL", "REN %s\\*.TXT *.OLD",
                              "DIR %s\\*.TXT >NUL"};
    int next = 0;
    for (const char* command : commands) {
        std::size_t costs[2];
        for (const int count : {small, large}) {
            const std::string folder = "F" + std::to_string(next++);
            fill(folder, count);
            make_folder("D/" + folder + "C");
            char line[64];
            std::snprintf(line, sizeof line, command, folder.c_str(), folder.c_str());
            costs[count == large] = cost(line);
            if (std::string(command).starts_with("DEL")) {
                EXPECT_EQ(files_in(folder), 0u) << line;
            }
        }
        // Four times the names: four times the work, give or take.
        EXPECT_LT(costs[1], 5 * costs[0]) << command << ": " << costs[0] << " then " << costs[1];
        EXPECT_GT(costs[1], 3 * costs[0]) << command << ": " << costs[0] << " then " << costs[1];
    }
}

}  // namespace
}  // namespace zv::pc::test
