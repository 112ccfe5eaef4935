#pragma once
// Runs an undo when the scope that made a change is left, however it is
// left (a return, a MachineHalt, a program's end thrown through it).

#include <utility>

namespace zv::pc {

template <typename Undo>
class ScopeExit {
  public:
    explicit ScopeExit(Undo undo) : undo_(std::move(undo)) {}
    ~ScopeExit() { undo_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    Undo undo_;
};

}  // namespace zv::pc
