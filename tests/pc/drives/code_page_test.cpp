// Names cross between the PC and the host as code page 437 there and
// UTF-8 here: a host name is shown in its code page 437 letters and typed
// with them, in either case through the code page's case table; a name
// made on the PC is valid UTF-8 on the host; a host name that code page
// 437 cannot show (or that is no UTF-8) gets an alias, as a long one does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fs_fixture.h"

namespace zv::test {
namespace {

using pc::DosError;
using Names = std::vector<std::string>;

class CodePageNames : public FileSystemTest {};

TEST_F(CodePageNames, HostLettersAreCodePageLettersOnThePc) {
    host.write("c/\xC3\x96L.TXT", "oil");                                              // ÖL.TXT
    host.write("c/gr\xC3\xBC\xC3\x9F.txt", "hello");                                   // grüß.txt
    host.write("c/\xC3\xA9t\xC3\xA9.txt", "summer");                                   // été.txt
    EXPECT_EQ(names("*.*"), (Names{"GR\x9A\xE1.TXT", "\x99L.TXT", "\x90T\x90.TXT"}));  // host order
    // Typed in capitals or not: ö (94h) is Ö (99h), ü is Ü, é is É; ß has no capital.
    EXPECT_EQ(dos_read("\x99L.TXT"), "oil");
    EXPECT_EQ(dos_read("\x94l.txt"), "oil");
    EXPECT_EQ(dos_read("gr\x81\xE1.txt"), "hello");
    EXPECT_EQ(dos_read("\x82t\x82.txt"), "summer");
    EXPECT_EQ(dos.remove("\x94L.TXT"), DosError::none);
    EXPECT_FALSE(host.exists("c/\xC3\x96L.TXT"));
}

TEST_F(CodePageNames, NamesMadeOnThePcAreUtf8OnTheHost) {
    EXPECT_EQ(dos_write("\x84pfel.txt", "apple"), DosError::none);  // äpfel.txt
    EXPECT_EQ(host.read("c/\xC3\x84PFEL.TXT"), "apple");            // ÄPFEL.TXT
    EXPECT_EQ(dos.make_directory("\x8F"
                                 "R"),
              DosError::none);  // ÅR
    EXPECT_TRUE(host.exists("c/\xC3\x85R"));
    EXPECT_EQ(dos.rename("\x8EPFEL.TXT",
                         "\x8FR\\\xA4"
                         "A.TXT"),
              DosError::none);  // ÅR\ñA.TXT
    EXPECT_EQ(host.read("c/\xC3\x85R/\xC3\x91"
                        "A.TXT"),
              "apple");  // ÅR/ÑA.TXT
    EXPECT_EQ(names("\x8FR\\*.*"), (Names{"\xA5"
                                          "A.TXT"}));
    // Box drawing and Greek are code page 437 too.
    EXPECT_EQ(dos_write("\xC9\xCD\xBB.\xE0", "box"), DosError::none);  // ╔═╗.α
    EXPECT_EQ(host.read("c/\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97.\xCE\xB1"), "box");
}

TEST_F(CodePageNames, WhatCodePage437CannotShowGetsAnAlias) {
    host.write("c/\xE6\x97\xA5\xE6\x9C\xAC.TXT", "japan");  // 日本.TXT: no letter of 437
    host.write("c/\xE2\x82\xACURO.TXT", "euro");            // €URO.TXT
    host.write(
        "c/\x8E"
        "PFEL.TXT",
        "raw");  // a byte that is no UTF-8
    const Names listed = names("*.*");
    ASSERT_EQ(listed.size(), 3u);
    for (const std::string& name : listed) {
        EXPECT_NE(name.find('~'), std::string::npos) << name;
        for (const char c : name) {
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << name;  // ASCII only: "UR", "PF"
        }
        EXPECT_NE(dos_read(name).substr(0, 5), "error") << name;
    }
    EXPECT_EQ(dos_read("\x8EPFEL.TXT"), "error 2") << "not found by the bytes the host has";
}

}  // namespace
}  // namespace zv::test
