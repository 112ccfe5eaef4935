#include "dosbox_x/dosbox_x_fixture.h"

#include "support/dosbox_x.h"
#include "support/scenario_runner.h"

namespace zv::test {

void DosBoxXTest::SetUp() {
    ZV_NEED_DOSBOX_X();
    BothPcsScenarioTest::SetUp();
}

std::vector<Snapshot> DosBoxXTest::run_on_real_pc(const std::vector<std::string>& commands,
                                                  const std::vector<Step>& steps) {
    DosBoxX pc(*dosbox_);
    if (!pc.start(commands)) {
        return {};
    }
    std::vector<Snapshot> snapshots = ScenarioRunner(*dosbox_, pc).run(steps);
    pc.end();
    return snapshots;
}

std::pair<int, int> DosBoxXTest::reported_on_real_pc(int x, int y) const {
    return DosBoxX::reported_by_cell(x, y);
}

}  // namespace zv::test
