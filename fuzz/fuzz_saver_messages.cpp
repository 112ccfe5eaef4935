// The ZORSAVER.DAT reader of zorsav and the placing of its lines on the
// screen. The input is the file; the saver runs for a few machine seconds,
// then a key ends it.

#include "fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) {
        return 0;
    }
    zv::test::TestPc& pc = zv::fuzz::fresh_pc(false);
    pc.write_file("C:\\ZORVANT\\ZORSAVER.DAT",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    pc.wait(3);
    pc.key("Enter");
    pc.run("zorsav");
    zv::fuzz::require_confined(pc);
    return 0;
}
