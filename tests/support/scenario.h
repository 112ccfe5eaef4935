#pragma once
// A scenario of a real DOS PC beside the emulated one: steps of input given
// to the real DOS programs (X input in a DOSBox window, or DOSBox-X's own in
// Node), then the same input given to the emulated PC by script, and the
// screens after each step compared cell by cell. SCRSNAP's snapshots show the
// real PC's screen while its programs run.

#include <optional>
#include <string>
#include <vector>

#include "support/dosbox.h"

namespace zv::test {

// The screen and the mouse driver's report (int 33h function 3) at a moment.
struct Snapshot {
    ScreenDump screen;
    int buttons = 0;
    int x = 0;  // pixels, as the driver reports them
    int y = 0;
    int number = 0;  // SCRSNAP's count; 0 on the emulated PC
};

// Where SCRSNAP writes its snapshots on the real PC's drive C.
inline constexpr const char* snapshot_file = "SNAP.BIN";
// A snapshot read back from SCRSNAP's bytes; nothing when they are no whole one.
std::optional<Snapshot> parse_snapshot(const std::string& bytes);

struct Input {
    enum class Kind { none, pointer, click, key };
    Kind kind = Kind::none;
    int x = 0;  // pointer: the driver's pixel position to reach
    int y = 0;
    std::string button;      // click: left, middle or right (the script's names)
    std::string x_key;       // key: xdotool's name of the key
    std::string script_key;  // and the script's

    static Input none() { return {}; }
    static Input pointer(int x, int y) { return {Kind::pointer, x, y, "", "", ""}; }
    static Input click(std::string button) {
        return {Kind::click, 0, 0, std::move(button), "", ""};
    }
    static Input key(std::string x_key, std::string script_key) {
        return {Kind::key, 0, 0, "", std::move(x_key), std::move(script_key)};
    }
};

struct Step {
    std::string until;    // text the screen shows first (empty: no wait)
    bool absent = false;  // or no longer shows
    Input input;
    bool compare = true;  // the screen after the input is compared
    // A pointer step waits until the driver reports the position, unless the
    // move ends the program (and the next one resets the driver).
    bool reported = true;
    // The rows compared from the top: fewer where the screen ends at a prompt
    // that DOSBox's own shell, which is no reference for the interpreter,
    // puts below an empty line of its own.
    int rows = 25;
};

// Whether the screen is as the step waits for.
bool ready(const Step& step, const ScreenDump& screen);

// The script lines that give a step's input on the emulated PC.
std::string script_of(const Input& input);

// True when a row of the screen contains the text.
bool shows(const ScreenDump& screen, const std::string& text);

}  // namespace zv::test
