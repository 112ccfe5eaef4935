#include "pc/shell/output.h"

#include "pc/drives/file_system.h"
#include "pc/shell/pipe_file.h"

namespace zv::pc {

ShellOutput ShellOutput::screen(ScreenWriter writer) {
    ShellOutput output(Kind::screen);
    output.screen_ = std::move(writer);
    return output;
}

ShellOutput ShellOutput::nothing() {
    return ShellOutput(Kind::nothing);
}

ShellOutput ShellOutput::file(DosFileSystem& files, int handle) {
    ShellOutput output(Kind::file);
    output.files_ = &files;
    output.handle_ = handle;
    return output;
}

ShellOutput ShellOutput::pipe(PipeFile& pipe) {
    ShellOutput output(Kind::pipe);
    output.pipe_ = &pipe;
    return output;
}

bool ShellOutput::write(std::string_view text) {
    switch (kind_) {
        case Kind::screen:
            screen_(text);
            break;
        case Kind::nothing:
            break;
        case Kind::file:
            // After a failed write (a full disk) the rest is dropped: nothing
            // more fits.
            healthy_ = healthy_ && files_->write(handle_, text) == DosError::none;
            break;
        case Kind::pipe:
            healthy_ = healthy_ && pipe_->write(text);
            break;
    }
    return healthy_;
}

bool ShellOutput::line(std::string_view text) {
    return write(text) && write("\r\n");
}

}  // namespace zv::pc
