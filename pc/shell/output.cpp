#include "pc/shell/output.h"

#include "pc/drives/file_system.h"

namespace zv::pc {

ShellOutput ShellOutput::screen(ScreenWriter writer) {
    ShellOutput output(Kind::screen);
    output.screen_ = std::move(writer);
    return output;
}

ShellOutput ShellOutput::buffer() {
    return ShellOutput(Kind::buffer);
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

void ShellOutput::write(std::string_view text) {
    switch (kind_) {
        case Kind::screen:
            screen_(text);
            break;
        case Kind::buffer:
            buffer_ += text;
            break;
        case Kind::nothing:
            break;
        case Kind::file:
            // After a failed write (a full disk) the rest is dropped: nothing
            // more fits.
            if (healthy_ && files_->write(handle_, text) != DosError::none) {
                healthy_ = false;
            }
            break;
    }
}

void ShellOutput::line(std::string_view text) {
    write(text);
    write("\r\n");
}

}  // namespace zv::pc
