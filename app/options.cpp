#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>

#include "app/run_line.h"

namespace zv::app {

namespace {

constexpr int most_timeout_seconds = 86400;
constexpr int most_speed_microseconds = 1'000'000;

constexpr const char* description = R"(zorpc - the emulated DOS PC that Zorvant runs on

SYNOPSIS
  zorpc [OPTIONS]
  zorpc --headless [--script FILE] [--timeout SECONDS] [OPTIONS]
  zorpc --help | --version

DESCRIPTION
  zorpc is a DOS PC in your terminal: an 80x25 colour text screen, a BIOS
  keyboard, a two-button mouse driver, a clock and a command interpreter
  that runs batch files. Its drives are folders of this machine. The Zorvant
  programs ZORVANT, ZOR and ZORSAV run on it.

  The machine starts at the C:\> prompt and runs C:\AUTOEXEC.BAT when it
  exists. Drive C: is the folder $XDG_DATA_HOME/zorpc/C (or
  ~/.local/share/zorpc/C), made on the first start. Drive A: is the
  distribution disk, read-only like a write-protected floppy. While Zorvant
  is not installed, the screen says how: type A: and then ZORVANT.
  --run LINE is typed into the keyboard buffer when the machine first asks
  for input, normally the prompt after AUTOEXEC.BAT; an AUTOEXEC.BAT that
  waits for a key gets it first.

  A program file on a drive that is a program of this machine (an ELF file
  or a #! script with its run bit) runs as a child process in the folder of
  the DOS current directory, with the DOS command line's words as its
  arguments; no shell ever sees them.

  A real DOS program (an EXE, or a .COM that is none of Zorvant's) runs in
  DOSBox when it is installed and there is a display: the same drives on
  the same folders (read-only ones as CD-ROM drives), the same current
  directory and words; DOSBox ends with the program and the batch file
  goes on (see docs/dosbox.md).

  With --headless there is no terminal: input comes from a script, the
  screen lives in memory only, and the user's data folder is never touched.
  Drive C: is then the folder that --drive C=DIR names, or else an empty
  temporary folder ($TMPDIR/zorpc-PID-XXXXXX) removed at exit, also after a
  signal. The printer file defaults to one in that temporary folder too. A
  host program runs on a terminal of the PC's, 80x25, drawn into its screen
  in a terminal and headless alike.)";

constexpr const char* footer = R"(THE TERMINAL
  On a terminal the PC's screen fills a window of at least 80x25. A window
  of 80x24, the size most terminal windows open at, shows 24 of the 25
  rows by one rule: the lowest blank row (blanks on black) that is not the
  cursor's is left out; when no row is blank, the row outside the 24 that
  hold the cursor (row 25, or row 1 while the cursor is on row 25). A mark
  in the bottom right corner says that a row is left out, and the mouse
  points at the rows as they are shown. A host program started meanwhile
  gets a terminal of 24 rows (and a resize when the window changes). A
  smaller window shows a message until it has grown.

  Every key goes to the PC, Ctrl+C and Ctrl+Z included, but three:

    Ctrl+]           quits the machine at once
    Ctrl+P           PRINT SCREEN: appends the screen's text to the printer
                     file
    Ctrl+^           suspends zorpc (Ctrl+6 or Ctrl+Shift+6 on most
                     keyboards), as Ctrl+Z suspends a program of the shell;
                     fg lets it go on

  SIGTSTP, SIGTTIN and SIGTTOU stop zorpc the same way: the terminal is
  given back as it was (no mouse reporting, the main screen, its modes)
  and a host program running on the PC stops with it; when zorpc goes on,
  it takes the terminal again, draws the screen whole, and the program
  goes on too. The terminal is given back as it was at every end as well,
  after a signal or a crash too.

SCRIPTS (--script FILE)
  One event a line. Events apply when the running program or the command
  interpreter next asks for input (polls the keyboard, the mouse or the
  clock, or waits for a key), each after the one before has been seen by a
  poll. When the script is used up the machine stops at the next poll, in
  a pause too, and zorpc exits.

    type TEXT        the rest of the line, blanks kept, one key per
                     character, stored as the keyboard buffer has room;
                     the script is UTF-8 and each character types its
                     code page 437 key (a character without one, such
                     as the euro sign, is a bad line)
    key NAME         one key (see KEYS)
    mouse ROW COL    move the pointer to that text cell (1-25, 1-80),
                     limited as the driver limits it
    mouse-pixel X Y  move the pointer to that pixel (0-639, 0-199), also
                     inside a cell, as drivers that report such positions
                     have it (the driver itself keeps to multiples of 8)
    press BUTTON     hold a button down: left, middle or right
    release BUTTON   let it go
    click BUTTON     press, hold a tenth of a second, release
    wait SECONDS     let the programs run on until the machine's clock has
                     moved on that long (a real wait on the real clock);
                     0 to 86400, fractions allowed
    screen FILE      write the screen's text rows to FILE now
    screenshot FILE  write a picture of the screen to FILE now (see
                     SCREEN FILES)
    # ...            a comment; blank lines are skipped too

  Command words may be in any case. A bad line stops zorpc before the
  machine starts, with a message naming the line number. The script is a
  regular file or a pipe (a device such as /dev/zero is refused), read
  line by line: a line may hold at most 65536 bytes, the whole script at
  most 16 MiB.

KEYS
  Enter, Esc, Tab, Backspace, Space, Up, Down, Left, Right, Home, End, PgUp,
  PgDn, Ins, Del, F1-F12, Ctrl+C, PrtSc (appends the screen's text to the
  printer file; the program sees no key), or one character, case kept.

SCREEN FILES
  --screen-out writes the 25 rows, each exactly 80 characters (code page 437
  as UTF-8, bytes 0-31 as their glyphs), a line feed after each.
  --attrs-out writes 25 lines of 160 upper-case hex digits, the attribute
  byte of each cell as video memory holds it (the mouse pointer's inverted
  cell included).
  --screenshot writes a picture of the screen: a 640x400 PNG drawn with the
  PC's 8x16 characters in its 16 colours (the cursor as an underline), or
  for a name ending in .html the same as coloured text in an HTML page.
  Blinking cells are drawn steady. The PNG's characters come from a VGA
  console font on this system: --font FILE (PSF version 1 or 2, plain or
  gzip'd, 8x16), or else the first found of consolefonts/default8x16.psf.gz,
  consolefonts/default8x16.psfu.gz, kbd/consolefonts/default8x16.psfu.gz
  and consolefonts/Lat15-VGA16.psf.gz in $XDG_DATA_DIRS (/usr/local/share
  and /usr/share). A character the font lacks is drawn as its "?".
  All three are written when the machine stops, in either mode. Host paths
  are taken from the folder zorpc was started in.

SOUND
  The PC's speaker plays its beeps and tones, square waves as a period
  speaker sounds them (a tone at its frequency for its clock ticks, 18.2 a
  second; a beep at 904 Hz for a tenth of a second), through this machine's
  audio when zorpc runs on a terminal. The audio library (SDL2, libSDL2-2.0.so.0) is loaded when the
  first sound plays; SDL_AUDIODRIVER chooses its driver. Without it or
  without an audio device the speaker is silent and beeps ring the terminal
  bell. --mute silences both. --sound-out FILE writes what the speaker
  plays, in either mode and muted too, as a WAV file (PCM, 44100 samples a
  second, 8 bits, one channel) that follows the machine's clock: with
  --clock the virtual one, so a headless run writes the same file each time.

TIMEOUT
  A headless run may take --timeout host seconds (0: no limit; at most
  86400, a day), counted from the start, the reading of the script
  included. Then the machine stops at its next poll and zorpc exits with
  status 1; when no poll comes within two seconds more (a program that
  never asks for input, or a script pipe that never ends), zorpc reports
  it and exits with status 1 at once, writing no screen files.

EXIT STATUS
  0 when the machine stopped normally (EXIT at the prompt, or the script
  used up); 1 for a timeout, a file that could not be read or written, a
  PNG screenshot without a usable font, a folder of zorpc's that could not
  be made, or a terminal that cannot show the PC's screen (none, TERM not
  set or not known, or one that cannot place its cursor); 2 for a bad
  option or script.

ENVIRONMENT
    TERM             the terminal's type, as terminfo knows it (such as
                     xterm-256color); needed on a terminal
    XDG_DATA_HOME    the data folder is $XDG_DATA_HOME/zorpc when it is an
                     absolute path
    HOME             else the data folder is $HOME/.local/share/zorpc
    TMPDIR           where a headless run makes its temporary folder
    XDG_DATA_DIRS    where the console font of PNG screenshots is looked
                     for
    SDL_AUDIODRIVER  the audio driver the speaker plays through

FILES
    $XDG_DATA_HOME/zorpc/C
                     drive C: (~/.local/share/zorpc/C), made on the first
                     start; Zorvant lives in C:\ZORVANT
    $XDG_DATA_HOME/zorpc/PRN.TXT
                     where PRINT SCREEN appends the screen's text, unless
                     --printer says otherwise
    /usr/share/zorpc/dist
                     the distribution disk, drive A: (read-only): the
                     share/zorpc/dist folder beside the folder of zorpc,
                     or the dist folder beside zorpc in a build tree

SEE ALSO
  dosbox(1), tmux(1), terminfo(5); README.md and docs/ of the Zorvant
  sources.
)";

bool digits_to(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

CLI::Validator dos_directory_check() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
                text[1] != ':') {
                return "needs a drive and a path, such as C:\\ZORVANT";
            }
            return "";
        },
        "");
}

CLI::Validator clock_check() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return parse_clock(text) ? "" : "needs the form MM-DD-YYYY HH:MM:SS";
        },
        "");
}

CLI::Validator drive_check() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto drive = parse_drive(text);
            if (!drive) {
                return "needs the form X=DIR or X=DIR:ro";
            }
            const std::filesystem::path& folder = drive->mapping.host_folder;
            std::error_code error;
            if (std::filesystem::is_directory(folder, error)) {
                return "";
            }
            return (std::filesystem::exists(folder, error) ? "not a folder: "
                                                           : "no such folder: ") +
                   folder.string();
        },
        "");
}

// The synopsis at the top of the description stands for CLI11's usage line.
class ManualFormatter : public CLI::Formatter {
  public:
    std::string make_usage(const CLI::App*, std::string) const override { return ""; }
};

// A finite number of seconds within the documented range; CLI11's range
// checks let "nan" through.
CLI::Validator timeout_check() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double seconds = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(seconds) || seconds < 0 || seconds > most_timeout_seconds) {
                return "needs a number of seconds from 0 to " +
                       std::to_string(most_timeout_seconds);
            }
            return "";
        },
        "");
}

// Whole microseconds within the documented range.
CLI::Validator speed_check() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int microseconds = -1;
            if (!digits_to(text, microseconds) || microseconds > most_speed_microseconds) {
                return "needs a whole number of microseconds from 0 to " +
                       std::to_string(most_speed_microseconds);
            }
            return "";
        },
        "");
}

// A line that the keyboard can type.
CLI::Validator run_line_check() {
    return CLI::Validator([](std::string& text) { return run_line_keys(text).error; }, "");
}

// A file, or - for standard input.
CLI::Validator script_check() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::error_code error;
            return text == "-" || std::filesystem::exists(text, error) ? ""
                                                                       : "no such file: " + text;
        },
        "");
}

// What is wrong when two --drive options map one drive; empty when none do.
std::string mapped_twice(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const int drive = parse_drive(texts[i])->drive;
            if (parse_drive(texts[j])->drive == drive) {
                return std::string("drive ") + static_cast<char>('A' + drive) + ": mapped twice (" +
                       texts[i] + ", " + texts[j] + ")";
            }
        }
    }
    return "";
}

std::filesystem::path absolute_path(const std::string& text) {
    return std::filesystem::absolute(text);
}

}  // namespace

std::optional<DosDateTime> parse_clock(std::string_view text) {
    // MM-DD-YYYY HH:MM:SS
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    DosDateTime when;
    if (!digits_to(text.substr(0, 2), when.month) || !digits_to(text.substr(3, 2), when.day) ||
        !digits_to(text.substr(6, 4), when.year) || !digits_to(text.substr(11, 2), when.hour) ||
        !digits_to(text.substr(14, 2), when.minute) ||
        !digits_to(text.substr(17, 2), when.second)) {
        return std::nullopt;
    }
    const bool leap = (when.year % 4 == 0 && when.year % 100 != 0) || when.year % 400 == 0;
    const int month_days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // DOS dates run from 1980 to 2107.
    if (when.year < 1980 || when.year > 2107 || when.month < 1 || when.month > 12 || when.day < 1 ||
        when.day > month_days[when.month - 1] || when.hour > 23 || when.minute > 59 ||
        when.second > 59) {
        return std::nullopt;
    }
    return when;
}

std::optional<DriveOption> parse_drive(std::string_view text) {
    if (text.size() < 3 || !std::isalpha(static_cast<unsigned char>(text[0])) || text[1] != '=') {
        return std::nullopt;
    }
    DriveOption drive;
    drive.drive = std::toupper(static_cast<unsigned char>(text[0])) - 'A';
    std::string_view folder = text.substr(2);
    if (folder.ends_with(":ro")) {
        drive.mapping.read_only = true;
        folder.remove_suffix(3);
    }
    if (folder.empty()) {
        return std::nullopt;
    }
    drive.mapping.host_folder = std::filesystem::absolute(std::string(folder));
    return drive;
}

ParsedCommandLine parse_command_line(int argc, char** argv) {
    Options options;
    CLI::App app(description, "zorpc");
    app.footer(footer);
    auto formatter = std::make_shared<ManualFormatter>();
    formatter->column_width(26);
    formatter->label("Needs", "needs");
    app.formatter(formatter);
    app.option_defaults()->group("OPTIONS");
    app.set_help_flag("-h,--help", "Print this help and exit")->group("OPTIONS");
    app.set_version_flag("--version", std::string("zorpc ") + ZORPC_VERSION,
                         "Print the version and exit")
        ->group("OPTIONS");

    std::vector<std::string> drive_texts;
    std::string clock_text, printer, script, screen_out, attrs_out, dosbox, dosbox_conf, screenshot,
        font;
    app.add_option("--drive", drive_texts,
                   "Map drive X to host folder DIR (X=DIR:ro read-only), in place of its default")
        ->type_name("X=DIR")
        ->check(drive_check());
    app.add_option("--cd", options.start_directory,
                   "Start on that drive, in that directory, instead of C:\\")
        ->type_name("X:\\PATH")
        ->check(dos_directory_check());
    app.add_option("--run", options.run_line,
                   "Type LINE and Enter at the first prompt (--run GO: the menu); UTF-8, a "
                   "newline in it types Enter, a Tab Tab")
        ->type_name("LINE")
        ->check(run_line_check());
    bool no_mouse = false;
    app.add_flag("--no-mouse", no_mouse,
                 "No mouse driver; the terminal's mouse is left alone, to select text");
    app.add_option("--clock", clock_text,
                   "A virtual clock from that moment, moved on by each idle poll")
        ->type_name("\"MM-DD-YYYY HH:MM:SS\"")
        ->check(clock_check());
    app.add_option("--speed", options.speed_microseconds,
                   "Machine time an idle poll costs (default 200, 0 none, at most 1000000)")
        ->type_name("MICROSECONDS")
        ->check(speed_check());
    app.add_option("--printer", printer,
                   "Where PrtSc appends the screen (default PRN.TXT in the data folder)")
        ->type_name("FILE");
    auto* headless = app.add_flag("--headless", options.headless,
                                  "No terminal: screen in memory, input from --script");
    app.add_option("--script", script,
                   "The input of a headless run (see SCRIPTS; - reads standard input)")
        ->type_name("FILE")
        ->check(script_check())
        ->needs(headless);
    app.add_option("--timeout", options.timeout_seconds,
                   "Host seconds a headless run may take (default 60, 0 none)")
        ->type_name("SECONDS")
        ->check(timeout_check());
    app.add_option("--screen-out", screen_out, "At exit, write the screen's text rows to FILE")
        ->type_name("FILE");
    app.add_option("--attrs-out", attrs_out, "At exit, write the screen's attributes to FILE")
        ->type_name("FILE");
    app.add_option("--screenshot", screenshot,
                   "At exit, write a picture of the screen to FILE (PNG or HTML)")
        ->type_name("FILE");
    app.add_option("--font", font, "The 8x16 console font (PSF) that PNG screenshots draw with")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
    std::string sound_out;
    app.add_option("--sound-out", sound_out,
                   "Write what the PC's speaker plays to FILE, a WAV file (see SOUND)")
        ->type_name("FILE");
    app.add_flag("--mute", options.mute, "No speaker on this machine's audio, no terminal bell");
    app.add_option("--dosbox", dosbox, "Run DOS programs in this DOSBox (default: dosbox on PATH)")
        ->type_name("PROGRAM")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
    app.add_option("--dosbox-conf", dosbox_conf,
                   "Your DOSBox settings (cycles, sound, window) for DOS programs")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return {std::nullopt, app.exit(help)};
    } catch (const CLI::CallForVersion& version) {
        return {std::nullopt, app.exit(version)};
    } catch (const CLI::ParseError& error) {
        std::cerr << "zorpc: " << error.what() << " (see zorpc --help)\n";
        return {std::nullopt, 2};
    }

    if (const std::string twice = mapped_twice(drive_texts); !twice.empty()) {
        std::cerr << "zorpc: --drive: " << twice << " (see zorpc --help)\n";
        return {std::nullopt, 2};
    }
    for (const std::string& text : drive_texts) {
        options.drives.push_back(*parse_drive(text));
    }
    options.mouse = !no_mouse;
    if (!clock_text.empty()) {
        options.clock = parse_clock(clock_text);
    }
    if (!printer.empty()) {
        options.printer = absolute_path(printer);
    }
    if (!script.empty()) {
        options.script = script == "-" ? std::filesystem::path(script) : absolute_path(script);
    }
    if (!screen_out.empty()) {
        options.screen_out = absolute_path(screen_out);
    }
    if (!attrs_out.empty()) {
        options.attrs_out = absolute_path(attrs_out);
    }
    if (!dosbox.empty()) {
        options.dosbox = absolute_path(dosbox);
    }
    if (!dosbox_conf.empty()) {
        options.dosbox_conf = absolute_path(dosbox_conf);
    }
    if (!screenshot.empty()) {
        options.screenshot = absolute_path(screenshot);
    }
    if (!font.empty()) {
        options.font = absolute_path(font);
    }
    if (!sound_out.empty()) {
        options.sound_out = absolute_path(sound_out);
    }
    return {std::move(options), 0};
}

}  // namespace zv::app
