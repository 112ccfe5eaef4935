#pragma once
// The --timeout of a headless run, its end included. A thread waits out the
// time; then the next poll stops the machine (see SessionFrontEnd). When
// the run is not over within a grace period after that, the thread reports
// where it is stuck (a program that never asks for input, or the files
// written at the end, such as a pipe nobody empties) and ends the process.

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
    // True once the time is up; a poll that sees it stops the machine.
    bool fired() const { return fired_; }
    // The machine has stopped; what is left is the end of the run.
    void machine_stopped() { machine_stopped_ = true; }

  private:
    void watch();

    double seconds_;
    double grace_seconds_;
    std::atomic<bool> fired_{false};
    std::atomic<bool> machine_stopped_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;  // the run is over
    std::thread thread_;
};

}  // namespace zv::app
