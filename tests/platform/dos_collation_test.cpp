// DOS's collating order for code page 437 (the United States table that DOS
// gives SORT), byte by byte as DOS documents it, and lines compared as SORT
// compares them.

#include "platform/dos_collation.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(DosCollation, BytesWeighAsTheUnitedStatesTableSays) {
    struct Case {
        unsigned char byte;
        unsigned char weight;
    } cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {' ', ' '},   {'-', '-'},  {'_', '_'},
        {'`', '`'},   {'{', '{'},   {0x7F, 0x7F}, {0x80, 'C'},  {0x81, 'U'}, {0x82, 'E'},
        {0x86, 'A'},  {0x8D, 'I'},  {0x8F, 'A'},  {0x90, 'E'},  {0x92, 'A'}, {0x98, 'Y'},
        {0x9A, 'U'},  {0x9B, '$'},  {0x9F, '$'},  {0xA0, 'A'},  {0xA4, 'N'}, {0xA5, 'N'},
        {0xA6, 0xA6}, {0xA7, 0xA7}, {0xA8, '?'},  {0xA9, 0xA9}, {0xAD, '!'}, {0xAE, '"'},
        {0xAF, '"'},  {0xB0, 0xB0}, {0xC4, 0xC4}, {0xE0, 0xE0}, {0xE1, 'S'}, {0xE2, 0xE2},
        {0xFF, 0xFF}, {0x00, 0x00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collation_weight(c.byte), c.weight) << std::hex << int(c.byte);
    }
}

TEST(DosCollation, LinesCompareWeightByWeightAndTheShorterFirst) {
    struct Case {
        std::string_view a, b;
        bool before;
    } cases[] = {
        // Entry lines of DIR: the blank that pads a name weighs less than
        // "-", so GO stands before GO-BACK (by file name it comes after).
        {"GO       BAT", "GO-BACK  BAT", true},
        {"GO-BACK  BAT", "GO       BAT", false},
        {"ZORVANT  BAT", "Z_Z      BAT", true},
        {"A!B      BAT", "AB       BAT", true},
        {"word     BAT", "WORD     BAT", false},
        {"WORD     BAT", "word     BAT", false},
        {"CAF\x90   BAT", "CAFE    BAT", false},
        {"CAF\x82S", "CAFET", true},
        {"AB", "ABC", true},
        {"ABC", "AB", false},
        {"", "A", true},
        {"", "", false},
        {"\xC4", "Z", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collates_before(c.a, c.b), c.before) << c.a << " / " << c.b;
    }
}

}  // namespace
}  // namespace zv
