/*
 * Checks the register halves and carry flag, the linear form of segment and offset addresses, and
 * the texts of failure codes.
 */
#include "platform/registers.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "platform/far_address.h"

namespace zv {
namespace {

TEST(Registers, ByteHalvesAndCarry) {
    Registers r;
    r.ax = 0x1234;
    r.set_al(0xFF);
    EXPECT_EQ(r.ax, 0x12FF);
    r.set_ah(0x4E);
    EXPECT_EQ(r.ax, 0x4EFF);
    EXPECT_FALSE(r.carry());
    r.set_carry(true);
    EXPECT_TRUE(r.carry());
    // Carry is bit 0 of the flags, so setting it alone gives 1.
    EXPECT_EQ(r.flags, 1);
    r.set_carry(false);
    EXPECT_EQ(r.flags, 0);
}

TEST(FarAddress, LinearWrapsAtOneMebibyte) {
    EXPECT_EQ((FarAddress{0xB800, 0}.linear()), 0xB8000u);
    EXPECT_EQ((FarAddress{0x0040, 0x0010}.linear()), 0x410u);
    // 0xFFFF * 16 + 0x10 is 0x100000, one past the 20-bit range, and wraps to 0.
    EXPECT_EQ((FarAddress{0xFFFF, 0x0010}.linear()), 0x0u);
}

TEST(Failure, MessagesNameTheTableAndUnknownCodes) {
    EXPECT_STREQ(failure_message(53), "File not found");
    EXPECT_STREQ(failure_message(62), "Input past end of file");
    EXPECT_STREQ(failure_message(76), "Path not found");
    EXPECT_STREQ(failure_message(999), "Unknown failure");
}

}  // namespace
}  // namespace zv
