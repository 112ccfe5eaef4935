// Writes the distribution disk: one program image per built-in program.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "pc/machine/program_image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_disk FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const struct {
        const char* file;
        const char* program;
    } images[] = {{"ZORVANT.EXE", "zorvant"}, {"ZOR.EXE", "zor"}, {"ZORSAV.EXE", "zorsav"}};
    for (const auto& image : images) {
        std::ofstream out(folder / image.file, std::ios::binary | std::ios::trunc);
        out << zv::pc::make_program_image(image.program);
        if (!out) {
            std::cerr << "make_disk: cannot write " << (folder / image.file) << "\n";
            return 1;
        }
    }
    return 0;
}
