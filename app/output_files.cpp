#include "app/output_files.h"

#include <iostream>
#include <stdexcept>

#include "pc/host_files.h"
#include "pc/screen_dump.h"

namespace zv::app {

bool write_output_files(pc::Machine& machine, const Options& options) {
    bool all_written = true;
    auto write = [&](const std::optional<std::filesystem::path>& file, const std::string& bytes) {
        if (!file) {
            return;
        }
        try {
            pc::write_host_file(*file, bytes);
        } catch (const std::runtime_error& error) {
            std::cerr << "zorpc: " << error.what() << "\n";
            all_written = false;
        }
    };
    write(options.screen_out, pc::screen_text(machine));
    write(options.attrs_out, pc::screen_attributes(machine));
    return all_written;
}

}  // namespace zv::app
