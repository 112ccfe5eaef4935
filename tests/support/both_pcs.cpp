/*
 * Gives both machines the same disk in A and a program at the same path in D, each in its own
 * executable form.
 */
#include "support/both_pcs.h"

#include <filesystem>
#include <fstream>

#include "pc/machine/program_image.h"

namespace zv::test {

void prepare_both_pcs(DosBox& dosbox, EmulatedPc& emulated) {
    dosbox.insert_distribution_disk();
    emulated.insert_distribution_disk();
    dosbox.write_file('D', "GAMES\\MYGAME\\PLAY.EXE",
                      read_bytes(DosBox::build_folder() / "dos-tools" / "ARGS.EXE"));
    const std::filesystem::path folder = emulated.drive('D') / "GAMES" / "MYGAME";
    // An ofstream makes no folders, while write_file does.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "PLAY.EXE", std::ios::binary) << pc::make_program_image("args");
}

}  // namespace zv::test
