#pragma once
// The race of a hostile host process: two host names (a drive's folder and
// a symlink out of the drive) exchanged atomically, again and again, while
// a test tries DOS operations through one of them; run both ways paths are
// resolved beneath a drive.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace zv::test {

// Exchanges two host names (renameat2 RENAME_EXCHANGE) until it goes.
class Exchanger {
  public:
    Exchanger(const std::filesystem::path& a, const std::filesystem::path& b);
    ~Exchanger();
    Exchanger(const Exchanger&) = delete;
    Exchanger& operator=(const Exchanger&) = delete;

    // How many exchanges were done so far.
    long exchanges() const { return exchanges_; }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<long> exchanges_{0};
    std::thread thread_;
};

// Names the two ways paths are resolved beneath a drive, for tests that run
// both: true the kernel's, false our own walk.
inline std::string resolution_name(const ::testing::TestParamInfo<bool>& param) {
    return param.param ? "Kernel" : "Walk";
}

}  // namespace zv::test
