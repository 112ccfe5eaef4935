// Writes the distribution disk: one program image per built-in program.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/installation_names.h"
#include "pc/machine/program_image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_disk FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A folder that already exists is accepted, so the disk can be written again over an older
    // one.
    std::filesystem::create_directories(folder);
    const struct {
        std::string_view file;
        const char* program;
    } images[] = {{zv::tool_program_file, "zorvant"},
                  {zv::menu_program_file, "zor"},
                  {zv::saver_program_file, "zorsav"}};
    for (const auto& image : images) {
        // Binary mode keeps the image bytes from being translated as line ends.
        std::ofstream out(folder / std::string(image.file), std::ios::binary | std::ios::trunc);
        out << zv::pc::make_program_image(image.program);
        // Catches a failed open too, since the stream is then already in a failed state. Images
        // written earlier stay in the folder.
        if (!out) {
            std::cerr << "make_disk: cannot write " << (folder / std::string(image.file)) << "\n";
            return 1;
        }
    }
    return 0;
}
