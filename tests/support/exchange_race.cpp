/*
 * Swaps two host names in a thread of its own from construction to destruction, counting the swaps
 * that succeed.
 */
#include "support/exchange_race.h"

#include <fcntl.h>
#include <stdio.h>

namespace zv::test {

Exchanger::Exchanger(const std::filesystem::path& a, const std::filesystem::path& b)
    : thread_([this, a, b] {
          while (!stop_) {
              if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
                  ++exchanges_;
              }
          }
      }) {}

Exchanger::~Exchanger() {
    // Ends the loop first, or the join would wait forever.
    stop_ = true;
    thread_.join();
}

}  // namespace zv::test
