// The message table of a cycle and the user's message file.

#include "common/dos_queries.h"
#include "platform/text.h"
#include "zorsav/saver_state.h"

namespace zv::zorsav {
namespace {

constexpr int file_lines = 10;
// The first placement needs at least one free column to the right of the
// text; a longer line is cut to this length.
constexpr std::size_t longest_message = 78;

}  // namespace

MessageTable build_message_table(SaverState& saver) {
    Platform& pc = *saver.pc;
    const ClockStamp now = pc.clock_stamp();
    MessageTable table = {
        "  Zorvant Screen Saver !  ",
        "  Touch a key to return!  ",
        "  Screen Saver Running!!  ",
        "  I am on a coffee break  ",
        "  Please conserve energy  ",
        "  You have been LOAFING since " + now.time.substr(0, 5) + "  ",
        "  The menu is resting...  ",
        "  Press any key for menu  ",
        "  Saving this screen now  ",
        "  Today's Date is " + now.date.substr(0, 5) + "  ",
        "  Move the mouse - DUDE!  ",
    };

    const ConfigurationLines& lines = saver.configuration;
    const std::string path = lines.install_drive + ":\\" + lines.install_dir_name + "\\" +
                             std::string(saver_messages_name);
    if (file_size(pc, path) == 0) {
        return table;
    }
    const Platform::FileHandle file = pc.open_input(path);
    for (int slot = 0; slot < file_lines && !pc.at_end(file); ++slot) {
        const std::string line = trim_blanks(pc.read_line(file));
        if (!line.empty() && line[0] != ';') {
            table[slot] = line.substr(0, longest_message);
        }
    }
    pc.close(file);
    return table;
}

}  // namespace zv::zorsav
