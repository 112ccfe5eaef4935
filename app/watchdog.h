#pragma once
// The --timeout of a headless run. A thread waits out the time; then the
// next poll stops the machine (see SessionFrontEnd). When no poll comes
// within a grace period, the machine is stuck in a program that never asks
// for input: the thread reports it and ends the process.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zv::app {

class Watchdog {
  public:
    // 0 seconds: never fires.
    explicit Watchdog(double seconds, double grace_seconds = 2);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // "timed out after N seconds"
    std::string message() const;
    // True once the time is up; a poll that sees it calls acknowledge().
    bool fired() const { return fired_; }
    void acknowledge();

  private:
    void watch();

    double seconds_;
    double grace_seconds_;
    std::atomic<bool> fired_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;  // the run ended, or a poll acknowledged
    std::thread thread_;
};

}  // namespace zv::app
