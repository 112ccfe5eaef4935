#pragma once
// The fixture of the window tests: the scenarios of support/both_pcs_scenario.h
// with DOSBox in a window of its own X display as the real PC.

#include "support/both_pcs_scenario.h"

namespace zv::test {

class DosBoxWindowTest : public BothPcsScenarioTest {
  protected:
    void SetUp() override;
    std::vector<Snapshot> run_on_real_pc(const std::vector<std::string>& commands,
                                         const std::vector<Step>& steps) override;
};

}  // namespace zv::test
