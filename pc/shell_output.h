#pragma once
// Where a command's output goes: the screen, a buffer that feeds the next
// stage of a pipe, a file opened by redirection, or the device NUL.

#include <string>
#include <string_view>

namespace zv::pc {

class Machine;
class DosFileSystem;

// Writes text at the cursor as the console device does: CR, LF, Backspace,
// Tab (to the next multiple of 8) and Bell act, every other byte is drawn.
void write_to_screen(Machine& machine, std::string_view text);

class ShellOutput {
  public:
    static ShellOutput screen(Machine& machine);
    static ShellOutput buffer();
    static ShellOutput nothing();
    // An open handle of files; the output does not close it.
    static ShellOutput file(DosFileSystem& files, int handle);

    void write(std::string_view text);
    void line(std::string_view text);  // text and CR LF
    bool is_screen() const { return kind_ == Kind::screen; }
    // What a buffer has collected.
    const std::string& collected() const { return buffer_; }
    // False once a write to a file has failed (a full disk): the rest of
    // the output is dropped, as nothing more fits.
    bool healthy() const { return healthy_; }

  private:
    enum class Kind { screen, buffer, nothing, file };
    explicit ShellOutput(Kind kind) : kind_(kind) {}

    Kind kind_;
    Machine* machine_ = nullptr;
    DosFileSystem* files_ = nullptr;
    int handle_ = -1;
    std::string buffer_;
    bool healthy_ = true;
};

}  // namespace zv::pc
