#include "pc/terminal/sleep_gathering.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv::pc {
namespace {

constexpr double frame = 1.0 / 60;

struct Offer {
    double seconds;
    bool still;
    std::optional<double> wait_left;
    bool put_off;
};

TEST(SleepGathering, AStillScreenGathersUpToAQuarterSecondButNeverPastAWaitsEnd) {
    const std::vector<Offer> offers = {
        {frame, true, std::nullopt, true},
        {0.2, true, std::nullopt, true},
        {0.25, true, std::nullopt, false},  // gathered enough
        {0.4, true, std::nullopt, false},
        {frame, false, std::nullopt, false},  // the screen changes: a frame at a time
        {0.2, false, std::nullopt, false},
        {frame, true, 1.0, true},  // a long wait ahead
        {0.1, true, 0.1 + frame + 0.001, true},
        {0.1, true, 0.1 + frame, false},  // put off, it would end after the wait
        {0.1, true, 0.05, false},
        {frame, true, 0.0, false},  // the wait is over
        {frame, true, -0.5, false},
    };
    for (const Offer& offer : offers) {
        EXPECT_EQ(puts_off_sleep(offer.seconds, offer.still, offer.wait_left, frame), offer.put_off)
            << offer.seconds << " s, still " << offer.still << ", wait left "
            << offer.wait_left.value_or(-1);
    }
}

// The machine's clock as it offers a sleeping front end its idle time: a
// step at each wait pass, offered once a frame has gathered, and a frame
// later again when put off.
struct OfferedSleeps {
    double now = 0;
    std::vector<double> sleeps;

    // Wait passes of `step` until `end`, or `passes` of them without an end.
    void wait(std::optional<double> end, double step, int passes = 0) {
        double debt = 0;
        double unslept = 0;
        for (int pass = 0; end ? now < *end : pass < passes; ++pass) {
            debt += step;
            if (debt < unslept + frame) {
                continue;
            }
            const std::optional<double> left =
                end ? std::optional<double>(*end - now) : std::nullopt;
            if (puts_off_sleep(debt, true, left, frame)) {
                unslept = debt;
            } else {
                now += debt;
                sleeps.push_back(debt);
                debt = unslept = 0;
            }
        }
    }
};

TEST(SleepGathering, AnIdleStillScreenSleepsAQuarterSecondAtATime) {
    OfferedSleeps clock;
    clock.wait(std::nullopt, 200e-6, 5'000);  // a second of idle polls
    ASSERT_EQ(clock.sleeps.size(), 3u);
    for (double sleep : clock.sleeps) {
        EXPECT_GE(sleep, 0.25);
        EXPECT_LT(sleep, 0.25 + frame);  // offered a frame at a time
    }
}

TEST(SleepGathering, AWaitForTheClockEndsWithinAFrameOfItsEnd) {
    for (const double seconds : {0.1, 0.3, 1.0, 2.05}) {
        OfferedSleeps clock;
        clock.wait(seconds, 0.001);
        EXPECT_GE(clock.now, seconds);
        EXPECT_LT(clock.now, seconds + frame + 0.001) << "a wait of " << seconds << " s";
        EXPECT_LE(clock.sleeps.size(), static_cast<std::size_t>(seconds / 0.25) + 2)
            << "a wait of " << seconds << " s";
    }
}

}  // namespace
}  // namespace zv::pc
