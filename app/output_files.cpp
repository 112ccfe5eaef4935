#include "app/output_files.h"

#include <iostream>
#include <stdexcept>

#include "pc/picture/screen_dump.h"
#include "pc/picture/screenshot.h"
#include "pc/runtime/host_files.h"

namespace zv::app {

bool write_output_files(pc::Machine& machine, const Options& options) {
    bool all_written = true;
    auto write = [&](const std::optional<std::filesystem::path>& file, auto write_file) {
        if (!file) {
            return;
        }
        try {
            write_file(*file);
        } catch (const std::runtime_error& error) {
            std::cerr << "zorpc: " << error.what() << "\n";
            all_written = false;
        }
    };
    write(options.screen_out, [&](const std::filesystem::path& file) {
        pc::write_host_file(file, pc::screen_text(machine));
    });
    write(options.attrs_out, [&](const std::filesystem::path& file) {
        pc::write_host_file(file, pc::screen_attributes(machine));
    });
    write(options.screenshot, [&](const std::filesystem::path& file) {
        pc::write_screenshot(file, pc::screen_picture(machine), options.font);
    });
    return all_written;
}

}  // namespace zv::app
