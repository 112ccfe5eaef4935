/*
 * Holds waiting keystrokes in a fixed ring, oldest first. Pushing adds behind the newest, popping
 * takes the oldest, and peeking or listing the contents leaves the ring as it was. A separate
 * count tells full from empty, so all 15 slots can be used. It does no locking of its own.
 */
#pragma once
// The BIOS keyboard buffer: 15 keystrokes of (character, scan code).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv::pc {

struct Keystroke {
    std::uint8_t character = 0;  // 0 for an extended key
    std::uint8_t scan = 0;
    bool operator==(const Keystroke&) const = default;
};

class KeyboardBuffer {
  public:
    static constexpr std::size_t capacity = 15;

    // False, and nothing stored, when the buffer is full.
    bool push(Keystroke key) {
        if (count_ == capacity) {
            return false;
        }
        // The free slot is worked out from the oldest one: with head 13 and 4 keys waiting, (13 +
        // 4) % 15 gives slot 2.
        keys_[(head_ + count_) % capacity] = key;
        ++count_;
        return true;
    }
    std::optional<Keystroke> pop() {
        if (count_ == 0) {
            return std::nullopt;
        }
        Keystroke key = keys_[head_];
        head_ = (head_ + 1) % capacity;
        --count_;
        return key;
    }
    std::optional<Keystroke> peek() const {
        if (count_ == 0) {
            return std::nullopt;
        }
        return keys_[head_];
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() { head_ = count_ = 0; }
    std::vector<Keystroke> contents() const {
        std::vector<Keystroke> out;
        for (std::size_t i = 0; i < count_; ++i) {
            out.push_back(keys_[(head_ + i) % capacity]);
        }
        return out;
    }

  private:
    std::array<Keystroke, capacity> keys_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace zv::pc
