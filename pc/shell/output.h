#pragma once
// Where a command's output goes: the screen, a buffer that feeds the next
// stage of a pipe, a file opened by redirection, or the device NUL.

#include <functional>
#include <string>
#include <string_view>

namespace zv::pc {

class DosFileSystem;

class ShellOutput {
  public:
    using ScreenWriter = std::function<void(std::string_view)>;

    static ShellOutput screen(ScreenWriter writer);
    static ShellOutput buffer();
    static ShellOutput nothing();
    // An open handle of files; the output does not close it.
    static ShellOutput file(DosFileSystem& files, int handle);

    void write(std::string_view text);
    void line(std::string_view text);  // text and CR LF
    bool is_screen() const { return kind_ == Kind::screen; }
    // What a buffer has collected.
    const std::string& collected() const { return buffer_; }

  private:
    enum class Kind { screen, buffer, nothing, file };
    explicit ShellOutput(Kind kind) : kind_(kind) {}

    Kind kind_;
    ScreenWriter screen_;
    DosFileSystem* files_ = nullptr;
    int handle_ = -1;
    std::string buffer_;
    bool healthy_ = true;  // false once a file write failed (a full disk)
};

}  // namespace zv::pc
