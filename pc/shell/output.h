#pragma once
// Where a command's output goes: the screen, the pipe file that feeds the
// next stage of a pipe, a file opened by redirection, or the device NUL.

#include <functional>
#include <string>
#include <string_view>

namespace zv::pc {

class DosFileSystem;
class PipeFile;

class ShellOutput {
  public:
    using ScreenWriter = std::function<void(std::string_view)>;

    static ShellOutput screen(ScreenWriter writer);
    static ShellOutput nothing();
    // An open handle of files; the output does not close it.
    static ShellOutput file(DosFileSystem& files, int handle);
    static ShellOutput pipe(PipeFile& pipe);

    // False once it takes nothing more (a full disk, a full pipe file):
    // what comes after is dropped, and a writer may as well stop.
    bool write(std::string_view text);
    bool line(std::string_view text);  // text and CR LF
    bool is_screen() const { return kind_ == Kind::screen; }

  private:
    enum class Kind { screen, nothing, file, pipe };
    explicit ShellOutput(Kind kind) : kind_(kind) {}

    Kind kind_;
    ScreenWriter screen_;
    DosFileSystem* files_ = nullptr;
    int handle_ = -1;
    PipeFile* pipe_ = nullptr;
    bool healthy_ = true;  // false once a write failed
};

}  // namespace zv::pc
