// The trap's bookkeeping, and the one table from DOS errors to failures.

#include "pc/runtime/failure_trap.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/runtime/failure_mapping.h"

namespace zv::pc {
namespace {

struct HandlerLog {
    FailureTrap* trap = nullptr;
    std::vector<FailureRecord> seen;
    int fail_again = 0;  // how many more times the handler itself fails
};

void record_and_maybe_fail(void* context) {
    auto& log = *static_cast<HandlerLog*>(context);
    log.seen.push_back(log.trap->last_failure());
    if (log.fail_again > 0) {
        --log.fail_again;
        log.trap->set_location(900 + log.fail_again);
        log.trap->raise(62);
    }
}

TEST(FailureTrap, AnArmedTrapRunsTheHandlerWithCodeAndLocation) {
    FailureTrap trap;
    HandlerLog log;
    log.trap = &trap;
    bool rest_ran = false;
    const auto untrapped = trap.run([&] {
        trap.arm(&record_and_maybe_fail, &log);
        trap.set_location(1040);
        trap.raise(53);
        rest_ran = true;
    });
    EXPECT_FALSE(untrapped);
    EXPECT_FALSE(rest_ran) << "the failing step is abandoned";
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].code, 53);
    EXPECT_EQ(log.seen[0].location, 1040);
}

TEST(FailureTrap, AFailureInTheHandlerRunsItAgain) {
    FailureTrap trap;
    HandlerLog log;
    log.trap = &trap;
    log.fail_again = 2;
    trap.run([&] {
        trap.arm(&record_and_maybe_fail, &log);
        trap.raise(76);
    });
    ASSERT_EQ(log.seen.size(), 3u);
    EXPECT_EQ(log.seen[0].code, 76);
    EXPECT_EQ(log.seen[1].code, 62);
    EXPECT_EQ(log.seen[1].location, 901);
    EXPECT_EQ(log.seen[2].location, 900);
    EXPECT_EQ(trap.last_failure().code, 62);
}

TEST(FailureTrap, WithoutTrapTheFailureEndsTheProgramAndIsGivenBack) {
    FailureTrap trap;
    HandlerLog log;
    log.trap = &trap;
    const auto untrapped = trap.run([&] {
        trap.arm(&record_and_maybe_fail, &log);
        trap.disarm();
        trap.set_location(20);
        trap.raise(61);
    });
    ASSERT_TRUE(untrapped);
    EXPECT_EQ(untrapped->code, 61);
    EXPECT_EQ(untrapped->location, 20);
    EXPECT_TRUE(log.seen.empty());
}

TEST(FailureTrap, NoFailureNoHandler) {
    FailureTrap trap;
    HandlerLog log;
    log.trap = &trap;
    EXPECT_FALSE(trap.run([&] { trap.arm(&record_and_maybe_fail, &log); }));
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(trap.last_failure().code, 0);
}

TEST(FailureMapping, DosErrorsBecomeFailureNumbers) {
    const struct {
        DosError error;
        int file, directory;
    } cases[] = {
        {DosError::file_not_found, 53, 76},      {DosError::path_not_found, 76, 76},
        {DosError::too_many_open_files, 67, 67}, {DosError::access_denied, 70, 75},
        {DosError::invalid_handle, 52, 52},      {DosError::invalid_drive, 68, 68},
        {DosError::no_more_files, 53, 76},       {DosError::write_protected, 70, 75},
        {DosError::disk_full, 61, 61},           {DosError::file_exists, 58, 75},
        {DosError::not_same_device, 75, 75},     {DosError::insufficient_memory, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_for(c.error, OperationKind::file), c.file) << static_cast<int>(c.error);
        EXPECT_EQ(failure_for(c.error, OperationKind::directory), c.directory)
            << static_cast<int>(c.error);
    }
}

}  // namespace
}  // namespace zv::pc
