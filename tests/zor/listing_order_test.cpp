// The menu lists its entries in SORT's order whatever the PC's command
// interpreter leaves in the listing file: sorted (zorpc, a DOS with SORT),
// in its own directory order (DOSBox 0.74 drops the pipe; a DOS on a FAT
// disk lists files in the order they were made), or only a message where
// the pipe cannot run (DOSBox-X has no SORT; a DOS whose PATH lacks
// SORT.EXE), after which DIR alone is asked for. The listings below are
// those the PCs wrote for the same eight entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "menu_pc.h"
#include "pc/shell/interpreter.h"
#include "pc/shell/sort.h"

namespace zv::test {
namespace {

// zor's listing commands answered as another PC answers them: with the
// bytes that PC left in ZOR_DIR.ZO$ for DIR ... | SORT and for DIR alone
// (none: zorpc's own answer). Every other line is zorpc's.
class ListingAsOn final : public pc::CommandShell {
  public:
    ListingAsOn(std::optional<std::string> piped, std::optional<std::string> plain)
        : piped_(std::move(piped)), plain_(std::move(plain)) {}

    void run_line(pc::Machine& machine, std::string_view line) override {
        if (line.starts_with("DIR ") && line.ends_with(" > ZOR_DIR.ZO$")) {
            listings.emplace_back(line);
            const std::optional<std::string>& answer =
                line.find(" | SORT ") != std::string_view::npos ? piped_ : plain_;
            if (answer) {
                pc::DosFileSystem& files = machine.files();
                const int file = files.create("ZOR_DIR.ZO$").value;
                files.write(file, *answer);
                files.close(file);
                return;
            }
        }
        pc::command_shell().run_line(machine, line);
    }
    void run_session(pc::Machine& machine, std::string_view autoexec_path) override {
        pc::command_shell().run_session(machine, autoexec_path);
    }

    std::vector<std::string> listings;  // the listing commands asked for

  private:
    std::optional<std::string> piped_;
    std::optional<std::string> plain_;
};

const char* const dosbox_x_error = "Bad command or filename - \"SORT\"\r\n";
const char* const dos_error = "Bad command or file name\r\n";

const char* const dosbox_x_dir =
    "\r\n Volume in drive C has no label\r\n Volume Serial Number is 0000-1234\r\n"
    " Directory of C:\\ZORVANT\r\n\r\n"
    "A!B      BAT                 16 01/04/2027  9:58p\r\n"
    "AB       BAT                 16 01/04/2027  9:58p\r\n"
    "GAMES    BAT                 16 01/04/2027  9:58p\r\n"
    "GO-BACK  BAT                 16 01/04/2027  9:58p\r\n"
    "GO       BAT                 16 01/04/2027  9:58p\r\n"
    "WORD     BAT                 16 01/04/2027  9:58p\r\n"
    "ZORVANT  BAT                 16 01/04/2027  9:58p\r\n"
    "Z_Z      BAT                 16 01/04/2027  9:58p\r\n"
    "    8 File(s)               128 Bytes\r\n"
    "    0 Dir(s)      2,013,265,920 Bytes free\r\n";

const char* const dosbox_dir =
    "Directory of C:\\ZORVANT\\.\r\n"
    "A!B      BAT                 16 04-01-2027 21:59\r\n"
    "AB       BAT                 16 04-01-2027 21:59\r\n"
    "GAMES    BAT                 16 04-01-2027 21:59\r\n"
    "GO-BACK  BAT                 16 04-01-2027 21:59\r\n"
    "GO       BAT                 16 04-01-2027 21:59\r\n"
    "WORD     BAT                 16 04-01-2027 21:59\r\n"
    "ZORVANT  BAT                 16 04-01-2027 21:59\r\n"
    "Z_Z      BAT                 16 04-01-2027 21:59\r\n"
    "    8 File(s)               128 Bytes.\r\n"
    "    0 Dir(s)        262,144,000 Bytes free.\r\n";

// SORT puts GO before GO-BACK (the blank that pads a name weighs less than
// "-"), ZORVANT before Z_Z.
const std::string sorted_row =
    padded(" A!B       AB        GAMES     GO        GO-BACK   WORD      ZORVANT   Z_Z");

void add_the_eight_entries(TestPc& pc) {
    pc.install_system(cfg_keyboard);
    for (const char* name : {"A!B", "AB", "GO-BACK", "WORD", "Z_Z"}) {
        add_entry(pc, "C:\\ZORVANT", name);
    }
}

TEST(ListingOrder, EveryPcsListingGivesTheSameMenuInSortsOrder) {
    struct Case {
        const char* pc;
        std::optional<std::string> piped, plain;  // none: zorpc's own
        bool asks_for_dir_alone;
    } cases[] = {
        {"zorpc", std::nullopt, std::nullopt, false},
        {"DOSBox 0.74, which drops the pipe", dosbox_dir, dosbox_dir, false},
        {"DOSBox-X, which has no SORT", dosbox_x_error, dosbox_x_dir, true},
        {"a DOS without SORT on its PATH", dos_error, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pc);
        ListingAsOn shell(c.piped, c.plain);
        TestPcOptions options;
        options.shell = &shell;
        TestPc pc(options);
        add_the_eight_entries(pc);
        run_unattended(pc);
        EXPECT_EQ(pc.row(3), sorted_row);
        const MenuScreen screen =
            menu_screen("MAIN", {"A!B", "AB", "GAMES", "GO", "GO-BACK", "WORD", "ZORVANT", "Z_Z"});
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(pc.row(row), screen.text[row]) << "row " << row;
            EXPECT_EQ(pc.row_attributes(row), screen.attributes[row]) << "row " << row;
        }
        std::vector<std::string> expected = {"DIR C:\\ZORVANT\\*.BAT | SORT > ZOR_DIR.ZO$"};
        if (c.asks_for_dir_alone) {
            expected.push_back("DIR C:\\ZORVANT\\*.BAT > ZOR_DIR.ZO$");
        }
        EXPECT_EQ(shell.listings, expected);
        EXPECT_FALSE(pc.exists("C:\\ZORVANT\\ZOR_DIR.ZO$"));
    }
}

// The eight and more, each with a mark that DOS allows in a name.
void add_sixteen_entries(TestPc& pc) {
    add_the_eight_entries(pc);
    for (const char* name : {"A-B", "A_B", "A~B", "A$B", "1ST", "A@B", "A{B", "A'B"}) {
        add_entry(pc, "C:\\ZORVANT", name);
    }
}

// zor orders the lines as zorpc's SORT does: the menu from zorpc's DIR
// listing with its lines turned round is the one from DIR | SORT.
TEST(ListingOrder, ZorOrdersAsZorpcsSort) {
    const auto menu_rows = [](std::optional<std::string> piped) {
        ListingAsOn shell(std::move(piped), std::nullopt);
        TestPcOptions options;
        options.shell = &shell;
        TestPc pc(options);
        add_sixteen_entries(pc);
        run_unattended(pc);
        return std::vector<std::string>{pc.row(3), pc.row(4), pc.row(5)};
    };
    // zorpc's own DIR, lines in reverse.
    TestPc lister;
    add_sixteen_entries(lister);
    lister.machine().run_command("DIR C:\\ZORVANT\\*.BAT > C:\\LIST.TXT");
    std::vector<std::string> lines = pc::text_lines(lister.read_file("C:\\LIST.TXT").value());
    std::reverse(lines.begin(), lines.end());
    std::string reversed;
    for (const std::string& line : lines) {
        reversed += line + "\r\n";
    }

    const std::vector<std::string> sorted_by_zorpc = menu_rows(std::nullopt);
    EXPECT_EQ(menu_rows(reversed), sorted_by_zorpc);
    EXPECT_EQ(sorted_by_zorpc[0],
              padded(" 1ST       A!B       A$B       A'B       A-B       A@B       AB        A_B"));
}

TEST(ListingOrder, OnlyTheFirst144InSortsOrderAreShown) {
    // 150 entries listed last first, as a FAT directory lists them when they
    // were made in that order.
    std::string listing = "Directory of C:\\ZORVANT\\.\r\n";
    std::vector<std::string> names = numbered_names(150);
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        std::string padded_name = *name;
        padded_name.resize(9, ' ');
        listing += padded_name + "BAT                 16 04-01-2027 21:59\r\n";
    }
    ListingAsOn shell(listing, listing);
    TestPcOptions options;
    options.shell = &shell;
    TestPc pc(options);
    pc.install_system(cfg_keyboard);
    run_unattended(pc);
    EXPECT_EQ(pc.text(3, 1, 9), " A000    ");
    EXPECT_EQ(pc.text(3, 71, 9), " A007    ");
    EXPECT_EQ(pc.text(20, 71, 9), " A143    ");
    EXPECT_EQ(pc.text(22, 1, 8), " WARNING");
}

// More entries than SORT can hold: SORT refuses and leaves the listing
// empty, as DOS's does, and DIR alone still gives the first 144.
TEST(ListingOrder, AMenuTooLongForSortStillShowsItsFirst144) {
    TestPc pc;
    pc.install_system(cfg_keyboard);
    for (int n = 1999; n >= 0; --n) {
        const std::string digits = std::to_string(10000 + n).substr(1);
        pc.write_file("C:\\ZORVANT\\A" + digits + ".BAT", "@ECHO OFF\r\n");
    }
    run_unattended(pc);
    EXPECT_EQ(pc.row(1), title_text("MAIN"));
    EXPECT_EQ(pc.text(3, 1, 9), " A0000   ");
    EXPECT_EQ(pc.text(20, 71, 9), " A0143   ");
    EXPECT_EQ(pc.text(22, 1, 8), " WARNING");
}

TEST(ListingOrder, AnEmptyDirectoryWithTheErrorLineAsksForNoOtherListing) {
    ListingAsOn shell(dosbox_x_error, dosbox_x_dir);
    TestPcOptions options;
    options.shell = &shell;
    TestPc pc(options);
    pc.install_system(cfg_keyboard);
    pc.machine().files().remove("C:\\ZORVANT\\GAMES\\GO.BAT");
    pc.machine().files().remove("C:\\ZORVANT\\GAMES\\ZORVANT.BAT");
    run_unattended(pc, " GAMES");
    EXPECT_EQ(pc.row(1), title_text("GAME"));
    EXPECT_EQ(pc.text(3, 1, 9), "         ");
    EXPECT_EQ(pc.row(5), help_text);
    EXPECT_EQ(shell.listings,
              std::vector<std::string>{"DIR C:\\ZORVANT\\GAMES\\*.BAT | SORT > ZOR_DIR.ZO$"});
}

}  // namespace
}  // namespace zv::test
