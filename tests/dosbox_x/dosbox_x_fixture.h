#pragma once
// The fixture of the DOSBox-X tests: the scenarios of
// support/both_pcs_scenario.h with DOSBox-X (the emulators package in Node)
// as the real PC.

#include "support/both_pcs_scenario.h"

namespace zv::test {

class DosBoxXTest : public BothPcsScenarioTest {
  protected:
    void SetUp() override;
    std::vector<Snapshot> run_on_real_pc(const std::vector<std::string>& commands,
                                         const std::vector<Step>& steps) override;
    std::pair<int, int> reported_on_real_pc(int x, int y) const override;
};

}  // namespace zv::test
