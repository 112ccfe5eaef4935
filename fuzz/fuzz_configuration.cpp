// The ZOR.CFG readers of the three programs. The input is the file; byte 0
// of it also chooses whether a mouse driver answers. Each program runs on a
// fresh installed system holding that file: zorvant's CFG form (a few keys,
// then D to save, which starts the menu), zorvant INSTALL, zor, zorsav.

#include <string>

#include "fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) {
        return 0;
    }
    const std::string_view configuration(reinterpret_cast<const char*>(data), size);
    const bool mouse = size > 0 && (data[0] & 1) != 0;

    zv::test::TestPc* pc = &zv::fuzz::fresh_pc(mouse, configuration);
    pc->type("STMTd");
    pc->run("zorvant", " CFG");

    pc = &zv::fuzz::fresh_pc(mouse, configuration);
    pc->type("x");
    pc->run("zorvant", " install");

    pc = &zv::fuzz::fresh_pc(mouse, configuration);
    pc->run("zor", " GAMES");

    pc = &zv::fuzz::fresh_pc(mouse, configuration);
    pc->wait(0.5);
    pc->key("Enter");
    pc->run("zorsav");
    zv::fuzz::require_confined(*pc);
    return 0;
}
