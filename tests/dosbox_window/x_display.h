#pragma once
// An X display of the test's own: Xvfb started with -displayfd, so that it
// picks a free display number and tests can run side by side, and X input
// sent to it with xdotool (the XTEST extension: real pointer motion, button
// and key events, as a user's hand makes them).

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace zv::test {

class XDisplay {
  public:
    // Why X tests cannot run here (Xvfb or xdotool missing), or nothing.
    static std::optional<std::string> unavailable();

    XDisplay();  // throws std::runtime_error when Xvfb does not come up
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return name_; }  // ":N"
    // Runs xdotool with the words on this display; its standard output, or
    // nothing when it failed.
    std::optional<std::string> xdotool(const std::vector<std::string>& words) const;

  private:
    pid_t server_ = 0;
    std::string name_;
};

}  // namespace zv::test
