// The listing reader of zor: the input stands in for ZOR_DIR.ZO$ (the sorted
// DIR output) and is read by the menu's own reading loop and finish_list on
// a machine of its own. Byte 0 chooses keyboard mode, or the mouse with a
// click on the cell at bytes 1 and 2 (row, column), which types that entry.

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/builtin_programs.h"
#include "common/installation_names.h"
#include "pc/machine/halt.h"
#include "pc/machine/machine.h"
#include "pc/runtime/host_files.h"
#include "pc/script/player.h"
#include "support/headless_machine.h"
#include "zor/menu_screen.h"
#include "zor/menu_state.h"

namespace {

using namespace zv;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool mouse_mode = false;
zor::MenuState state;

void on_list_failure(void* context) {
    zor::finish_list(*static_cast<zor::MenuState*>(context));
}

// The part of zor's start-up after the listing command, on the given file.
void listing_main(Platform& pc) {
    state = zor::MenuState{};
    state.pc = &pc;
    state.menu_directory = std::string(install_directory);
    state.sound_setting = "SOUND";
    state.mouse_setting = mouse_mode ? "MOUSE" : "NO MOUSE";
    state.saver_minutes = "0";
    state.mouse_found = mouse_mode ? 1 : 0;
    pc.change_directory(state.menu_directory);
    state.listing = pc.open_input(zor::listing_file);
    zor::draw_title_bar(state);
    pc.arm_trap(&on_list_failure, &state);
    zor::reading_loop(state);
    zor::finish_list(state);
}

pc::ProgramMain programs(std::string_view name) {
    return name == "listing" ? &listing_main : app::builtin_program(name);
}

struct ListingPc {
    test::HeadlessMachine pc;
    pc::Machine* machine = nullptr;
    ListingPc() {
        std::filesystem::create_directories(pc.map_drive('C') / "ZORVANT");
        pc.config.programs = &programs;
        machine = &pc.machine();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ListingPc listing_pc;
    if (size < 3 || size > 64 * 1024) {
        return 0;
    }
    mouse_mode = (data[0] & 1) != 0;
    pc::Machine& machine = *listing_pc.machine;
    machine.keyboard().clear();
    pc::write_host_file(listing_pc.pc.folder().path() / "C" / "ZORVANT" / "ZOR_DIR.ZO$",
                        std::string_view(reinterpret_cast<const char*>(data + 3), size - 3));

    std::vector<pc::ScriptEvent> events;
    if (mouse_mode) {
        pc::ScriptEvent move;
        move.kind = pc::ScriptEvent::Kind::mouse;
        move.row = 1 + data[1] % 25;
        move.column = 1 + data[2] % 80;
        events.push_back(move);
        pc::ScriptEvent click;
        click.kind = pc::ScriptEvent::Kind::click;
        click.buttons = 1;
        events.push_back(click);
    }
    pc::ScriptPlayer player(std::move(events));
    machine.set_front_end(&player);
    try {
        machine.run_builtin("listing", "");
    } catch (const pc::MachineHalt&) {
        // The events were used up at a poll: the run ends there.
    }
    machine.set_front_end(nullptr);

    require(state.cells_drawn <= 18 * 8);
    require(state.list_row >= zor::grid_first_row && state.list_row <= zor::grid_last_row + 1);
    require(state.last_row <= zor::grid_last_row);
    return 0;
}
