#include "pc/terminal/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv::pc {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

ScreenState screen(std::uint64_t changes, int cursor_column = 1) {
    return ScreenState{changes, CursorState{1, cursor_column, true}};
}

// A pacer driven poll by poll on a clock of its own, recording when it drew.
struct PacedScreen {
    FramePacer pacer;
    Clock::time_point now = Clock::time_point{} + std::chrono::seconds(100);
    std::vector<Clock::time_point> frames;

    // Polls that find `state`, `step` apart; true when one of them drew.
    bool polls(const ScreenState& state, int count, bool idle = true,
               Clock::duration step = microseconds(200)) {
        const std::size_t before = frames.size();
        for (int i = 0; i < count; ++i) {
            if (pacer.poll(state, idle, now)) {
                pacer.drawn(state, now);
                frames.push_back(now);
            }
            now += step;
        }
        return frames.size() > before;
    }
};

// Settled: the first screen, drawn and then left alone.
PacedScreen settled() {
    PacedScreen paced;
    paced.polls(screen(1), FramePacer::still_polls + 1);
    paced.now += milliseconds(100);
    return paced;
}

TEST(FramePacer, AChangeIsDrawnOnceTheProgramWaitsNotAtTheNextFrame) {
    struct Case {
        const char* what;
        int polls;
        bool idle;
        bool drawn;
    } cases[] = {
        {"one pass of an input loop is not waiting", 3, true, false},
        {"just short of holding still", FramePacer::still_polls, true, false},
        {"holding still", FramePacer::still_polls + 1, true, true},
        {"busy turns, however still, are not waiting", 40, false, false},
    };
    for (const Case& c : cases) {
        PacedScreen paced = settled();
        const Clock::time_point changed = paced.now;
        EXPECT_EQ(paced.polls(screen(2), c.polls, c.idle, microseconds(10)), c.drawn) << c.what;
        if (c.drawn) {
            EXPECT_LT(paced.frames.back() - changed, milliseconds(1)) << c.what;
        }
    }
}

TEST(FramePacer, AChangeThatNeverHoldsStillIsDrawnAfterAFrame) {
    PacedScreen paced = settled();
    const Clock::time_point changed = paced.now;
    ASSERT_TRUE(paced.polls(screen(2), 200, false));  // busy for 40 ms
    EXPECT_EQ(paced.frames.size(), 2u);
    EXPECT_GE(paced.frames.back() - changed, FramePacer::frame_interval);
    EXPECT_LT(paced.frames.back() - changed, FramePacer::frame_interval + microseconds(200));
}

TEST(FramePacer, AScreenChangingAtEveryPollIsDrawnAtMostSixtyTimesASecond) {
    PacedScreen paced = settled();
    const std::size_t before = paced.frames.size();
    for (std::uint64_t poll = 0; poll < 1000; ++poll) {  // 200 ms
        paced.polls(screen(10 + poll), 1);
    }
    const std::size_t frames = paced.frames.size() - before;
    EXPECT_LE(frames, 12u);
    EXPECT_GE(frames, 11u);
    for (std::size_t i = before + 1; i < paced.frames.size(); ++i) {
        EXPECT_GE(paced.frames[i] - paced.frames[i - 1], FramePacer::frame_interval);
    }
}

// A start-up drawn once on the way (busy for more than a frame) does not
// hold back the screen it settles on; a third frame within 2/60 s waits.
TEST(FramePacer, TwoFramesMayFollowEachOtherWithinAFrameButNotThree) {
    PacedScreen paced = settled();
    ASSERT_TRUE(paced.polls(screen(2), 100, false));  // busy: drawn after a frame
    const Clock::time_point busy_frame = paced.frames.back();
    paced.now = busy_frame + milliseconds(2);
    ASSERT_TRUE(paced.polls(screen(3), FramePacer::still_polls + 1, true, microseconds(10)));
    EXPECT_LT(paced.frames.back() - busy_frame, milliseconds(3));
    const Clock::time_point settled_frame = paced.frames.back();
    EXPECT_FALSE(paced.polls(screen(4), FramePacer::still_polls + 1, true, microseconds(10)));
    ASSERT_TRUE(paced.polls(screen(4), 100, true));
    EXPECT_GE(paced.frames.back() - settled_frame, FramePacer::frame_interval);
}

TEST(FramePacer, NothingIsDrawnAgainUntilSomethingChangesOrTheTerminalLostItsPicture) {
    PacedScreen paced = settled();
    EXPECT_FALSE(paced.polls(screen(1), 1000));
    EXPECT_TRUE(paced.polls(screen(1, 2), FramePacer::still_polls + 1)) << "the cursor moved";
    paced.now += milliseconds(100);
    paced.pacer.redraw();
    EXPECT_TRUE(paced.polls(screen(1, 2), FramePacer::still_polls + 1));
    EXPECT_EQ(paced.frames.size(), 3u);
}

// The poll that needs no time: it takes the screen as drawn as a poll does,
// and leaves any other screen to poll, as if it had not looked.
TEST(FramePacer, APollAsDrawnCountsOnlyWhenTheScreenIsAsDrawn) {
    PacedScreen paced = settled();
    EXPECT_TRUE(paced.pacer.poll_as_drawn(screen(1)));
    EXPECT_FALSE(paced.pacer.poll_as_drawn(screen(2)));
    EXPECT_FALSE(paced.pacer.poll_as_drawn(screen(1, 2))) << "the cursor moved";
    EXPECT_FALSE(paced.polls(screen(2), FramePacer::still_polls, true, microseconds(10)))
        << "the look as drawn was no poll of the change";
    EXPECT_TRUE(paced.polls(screen(2), 1, true, microseconds(10)));

    paced.now += milliseconds(100);
    paced.polls(screen(3), 2);
    ASSERT_TRUE(paced.pacer.due_in(paced.now)) << "a change waits";
    EXPECT_TRUE(paced.pacer.poll_as_drawn(screen(2))) << "changed back to what is drawn";
    EXPECT_FALSE(paced.pacer.due_in(paced.now));
    EXPECT_TRUE(paced.pacer.still_since(paced.now - milliseconds(50)));
}

// Before the machine sleeps, a change the last poll found is drawn at once
// if a frame is free; otherwise the sleep is cut short for it.
TEST(FramePacer, ASleepDrawsAWaitingChangeFirstOrEndsWhenItFallsDue) {
    PacedScreen paced = settled();
    EXPECT_FALSE(paced.pacer.before_sleep(screen(1), paced.now)) << "nothing waits";
    EXPECT_FALSE(paced.pacer.due_in(paced.now));

    paced.polls(screen(2), 1);
    EXPECT_TRUE(paced.pacer.before_sleep(screen(2), paced.now));
    paced.pacer.drawn(screen(2), paced.now);
    EXPECT_FALSE(paced.pacer.due_in(paced.now));

    paced.now += milliseconds(1);
    paced.polls(screen(3), 1);
    EXPECT_TRUE(paced.pacer.before_sleep(screen(3), paced.now)) << "two frames within one";
    paced.pacer.drawn(screen(3), paced.now);
    const Clock::time_point second_frame = paced.now;
    paced.now += milliseconds(1);
    paced.polls(screen(4), 1);
    EXPECT_FALSE(paced.pacer.before_sleep(screen(4), paced.now)) << "not three";
    const std::optional<Clock::duration> due = paced.pacer.due_in(paced.now);
    ASSERT_TRUE(due);
    EXPECT_EQ(paced.now + *due, second_frame + FramePacer::frame_interval);
    EXPECT_TRUE(paced.pacer.before_sleep(screen(4), paced.now + *due));
    EXPECT_FALSE(paced.pacer.before_sleep(screen(5), paced.now + *due)) << "not yet polled";

    paced.polls(screen(3), 1);
    EXPECT_FALSE(paced.pacer.due_in(paced.now)) << "changed back to what is drawn: none waits";
}

TEST(FramePacer, TheScreenIsStillSinceItsLastFrameWhileNoChangeWaits) {
    PacedScreen paced = settled();
    const Clock::time_point drawn_at = paced.frames.back();
    EXPECT_TRUE(paced.pacer.still_since(drawn_at));
    EXPECT_FALSE(paced.pacer.still_since(drawn_at - milliseconds(1)));
    paced.polls(screen(2), 1);
    EXPECT_FALSE(paced.pacer.still_since(paced.now)) << "a change waits";
}

}  // namespace
}  // namespace zv::pc
