#include "pc/terminal/frame_pacer.h"

#include <algorithm>

namespace zv::pc {

bool FramePacer::undrawn(const ScreenState& state) const {
    return !drawn_ || !(*drawn_ == state);
}

// A screen that holds still may follow the frame before it sooner than
// 1/60 s, two frames in 2/60 s at most: a busy start-up drawn once on the
// way does not hold back the screen it settles on.
bool FramePacer::frame_free(bool still, Clock::time_point now) const {
    return now - last_draw_ >= frame_interval ||
           (still && now - draw_before_last_ >= 2 * frame_interval);
}

bool FramePacer::poll_as_drawn(const ScreenState& state) {
    if (undrawn(state)) {
        return false;
    }
    polled_ = state;
    polls_still_ = 0;
    waiting_since_.reset();  // changed back to what is drawn
    return true;
}

bool FramePacer::poll(const ScreenState& state, bool idle, Clock::time_point now) {
    if (poll_as_drawn(state)) {
        return false;
    }
    if (idle && polled_ == state) {
        ++polls_still_;
    } else {
        polls_still_ = 0;
    }
    polled_ = state;
    if (!waiting_since_) {
        waiting_since_ = now;
    }
    const bool still = polls_still_ >= still_polls;
    const bool waited = now - *waiting_since_ >= frame_interval;
    return (still || waited) && frame_free(still, now);
}

bool FramePacer::before_sleep(const ScreenState& state, Clock::time_point now) {
    return undrawn(state) && polled_ == state && frame_free(true, now);
}

std::optional<FramePacer::Clock::duration> FramePacer::due_in(Clock::time_point now) const {
    if (!waiting_since_) {
        return std::nullopt;
    }
    // When frame_free will hold for it.
    const Clock::time_point due =
        std::min(last_draw_ + frame_interval, draw_before_last_ + 2 * frame_interval);
    return due > now ? due - now : Clock::duration::zero();
}

void FramePacer::drawn(const ScreenState& state, Clock::time_point now) {
    drawn_ = state;
    draw_before_last_ = last_draw_;
    last_draw_ = now;
    waiting_since_.reset();
}

bool FramePacer::still_since(Clock::time_point since) const {
    return !waiting_since_ && last_draw_ <= since;
}

void FramePacer::redraw() {
    drawn_.reset();
}

}  // namespace zv::pc
