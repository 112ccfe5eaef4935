// TRAPTEST: absorbs 100 failures through the trap, each raised while the
// abandoned frames hold heap blocks, and each handler run raising the next
// one as zor's list handler may. Writes TRAPTEST.TXT: the failures caught,
// the last failure's code and location, the heap blocks in use at the first
// handler run and at the last, and a text that the program's static state
// took on after the trap was armed (which must survive every release).

#include <string>
#include <vector>

#include "dos/dos_platform.h"
#include "dos/heap.h"
#include "platform/text.h"

namespace {
constexpr int rounds = 100;

std::string kept;
int caught = 0;
std::uint32_t first_blocks = 0;

void fail_holding_blocks(zv::Platform& pc) {
    const std::string local(200, 'x');
    const std::vector<std::string> more{local + "1", local + "2", "a text beyond the short buffer"};
    pc.set_location(static_cast<std::int32_t>(more.size() + local.size()));
    pc.open_input("NOSUCH.TXT");
}

void on_failure(void* context) {
    auto& pc = *static_cast<zv::Platform*>(context);
    ++caught;
    if (caught == 1) {
        first_blocks = zv::dos::heap_blocks_in_use();
    }
    if (caught < rounds) {
        kept = "kept through failure " + zv::decimal(caught) + " of the trap test";
        fail_holding_blocks(pc);
    }
    const zv::FailureRecord failure = pc.last_failure();
    const auto file = pc.open_output("TRAPTEST.TXT");
    pc.write_line(file, "caught " + zv::decimal(caught));
    pc.write_line(file,
                  "code " + zv::decimal(failure.code) + " at " + zv::decimal(failure.location));
    pc.write_line(file, "blocks at the first " + zv::decimal(static_cast<long>(first_blocks)));
    pc.write_line(file, "blocks at the last " +
                            zv::decimal(static_cast<long>(zv::dos::heap_blocks_in_use())));
    pc.write_line(file, kept);
    pc.close(file);
}

void trap_test(zv::Platform& pc) {
    pc.arm_trap(&on_failure, &pc);
    kept = "kept from before the first failure";
    fail_holding_blocks(pc);
}
}  // namespace

int main() {
    static zv::dos::DosPlatform platform;
    platform.run(&trap_test);
}
