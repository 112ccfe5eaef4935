#pragma once
// What the screen saver tests share.

#include <string>
#include <vector>

#include "pc/devices/mouse_driver.h"
#include "support/test_pc.h"

namespace zv::test {

inline constexpr const char* cfg_keyboard = "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";
inline constexpr const char* cfg_mouse = "C\r\nZORVANT\r\nSOUND\r\nMOUSE\r\n0\r\n";

inline std::string main_title() {
    return padded("        ***  Zorvant  MAGIC  MAIN  MENU  ***");
}

// The 25 rows of the screen at moments of a run.
struct ScreenLog {
    std::vector<std::vector<std::string>> screens;
    std::vector<double> times;
    void record(TestPc& pc) {
        pc.then([this](pc::Machine& machine) {
            std::vector<std::string> rows;
            for (int row = 1; row <= 25; ++row) {
                rows.push_back(machine.row_text(row));
            }
            screens.push_back(rows);
            times.push_back(machine.elapsed_seconds());
        });
    }
    bool shows_menu(std::size_t index) const { return screens.at(index)[0] == main_title(); }
};

}  // namespace zv::test
