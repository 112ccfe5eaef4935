#pragma once
// The same steps on the emulated PC: a front end that waits for each step's
// text on the screen, then plays the step's input as a script (the pointer
// placed at the pixel that DOSBox's driver reported), lets half a second
// pass and takes the snapshot; after the last step it halts the machine.

#include <memory>
#include <vector>

#include "pc/machine/front_end.h"
#include "pc/script/player.h"
#include "support/scenario.h"

namespace zv::test {

class EmulatedSteps final : public pc::FrontEnd {
  public:
    explicit EmulatedSteps(std::vector<Step> steps);
    void on_poll(pc::Machine& machine) override;
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }

  private:
    Snapshot snapshot(pc::Machine& machine) const;

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::unique_ptr<pc::ScriptPlayer> player_;
    std::vector<Snapshot> snapshots_;
    double waiting_since_ = -1;
};

}  // namespace zv::test
