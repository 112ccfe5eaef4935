// What a user sees of host names in other alphabets: ÖL.TXT made on the
// host is listed as ÖL.TXT (code page 437 on the screen) and typed as
// öl.txt, and ÄPFEL.TXT made at the prompt is UTF-8 on the host.

#include <gtest/gtest.h>

#include "shell_machine_fixture.h"

namespace zv::pc::test {
namespace {

class CodePageNamesAtThePrompt : public ShellMachine {};

TEST_F(CodePageNamesAtThePrompt, HostNamesAreShownAndTypedInCodePage437) {
    write("C/\xC3\x96L.TXT", "oil\r\n");  // ÖL.TXT in UTF-8
    // Keys of code page 437: ö is 94h, ä is 84h.
    type("CLS\rTYPE \x94l.txt\rECHO apple> \x84pfel.txt\rDIR *.TXT\r");
    boot();
    EXPECT_EQ(rows(1, 6),
              (std::vector<std::string>{"C:\\>TYPE \x94l.txt", "oil", "",
                                        "C:\\>ECHO apple> \x84pfel.txt", "", "C:\\>DIR *.TXT"}));
    // Listed in code page 437, in the host's order.
    const std::string made = "\x8EPFEL    TXT         7";
    EXPECT_EQ(row(11).substr(0, made.size()), made);
    EXPECT_EQ(row(12), "\x99L       TXT         5 12-21-26   9:05a");
    EXPECT_EQ(read("C/\xC3\x84PFEL.TXT"), "apple\r\n");  // ÄPFEL.TXT in UTF-8
}

}  // namespace
}  // namespace zv::pc::test
