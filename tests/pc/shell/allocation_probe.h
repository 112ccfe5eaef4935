#pragma once
// The bytes this test program holds through operator new, and the most it
// held since a mark: shows that a command streams a file instead of holding
// it whole. And how many blocks it took since: a count of the work done,
// the same on every run, to compare at two sizes.

#include <cstddef>

namespace zv::pc::test {

// From now on peak_since_mark() counts from what is held at this moment.
void mark_allocations();
// The most bytes held at once since the mark, beyond what was held then.
std::size_t peak_since_mark();
// The blocks allocated since the mark.
std::size_t allocations_since_mark();

// While it lives, operator new fails (std::bad_alloc) past the bytes given
// beyond what is held now: a heap as small as a test wants, so that a
// command that would hold a file whole fails at once instead of taking the
// host's memory.
class AllocationLimit {
  public:
    explicit AllocationLimit(std::size_t bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace zv::pc::test
