#include "common/configuration_lines.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "common/dos_queries.h"
#include "common/file_exists.h"

namespace zv {
namespace {

// The safe write in progress: what a failure during it must take back
// before the failure goes on to the trap armed before the write. It lives
// outside the frames that a failure abandons.
struct ScratchWrite {
    Platform* pc = nullptr;
    std::string scratch;
    Platform::Trap resume;
    Platform::FileHandle file = 0;
    bool file_open = false;
    // Once the old file is deleted the scratch file is the only copy: it
    // stays.
    bool old_file_gone = false;
};

void rearm(Platform& pc, Platform::Trap trap) {
    if (trap.handler == nullptr) {
        pc.disarm_trap();
    } else {
        pc.arm_trap(trap.handler, trap.context);
    }
}

void on_scratch_failure(void* context) {
    ScratchWrite& write = *static_cast<ScratchWrite*>(context);
    Platform& pc = *write.pc;
    const int code = pc.last_failure().code;
    // A failure of the clean-up itself goes on to the earlier trap too.
    rearm(pc, write.resume);
    if (write.file_open) {
        write.file_open = false;
        pc.close(write.file);
    }
    if (!write.old_file_gone && file_exists(pc, write.scratch)) {
        pc.delete_files(write.scratch);
    }
    pc.raise_failure(code);
}

// A writable file of that name can only be a scratch file a failed write of
// ours left (we make no other); a read-only, hidden or system file or a
// folder of that name belongs to someone else.
bool scratch_free_for_us(Platform& pc, std::string_view scratch) {
    constexpr std::uint8_t not_ours = file_attribute::read_only | file_attribute::hidden |
                                      file_attribute::system | file_attribute::directory;
    const std::optional<FoundEntry> found = find_first_entry(
        pc, scratch, file_attribute::hidden | file_attribute::system | file_attribute::directory);
    return !found || (found->attributes & not_ours) == 0;
}

void write_lines(Platform& pc, Platform::FileHandle file, const ConfigurationLines& lines) {
    for (const std::string* line :
         {&lines.install_drive, &lines.install_dir_name, &lines.sound_setting, &lines.mouse_setting,
          &lines.saver_minutes}) {
        pc.write_line(file, *line);
    }
}

}  // namespace

ConfigurationLines read_configuration_lines(Platform& pc, std::string_view path) {
    ConfigurationLines lines;
    const Platform::FileHandle file = pc.open_input(path);
    for (std::string* line : {&lines.install_drive, &lines.install_dir_name, &lines.sound_setting,
                              &lines.mouse_setting, &lines.saver_minutes}) {
        *line = pc.read_line(file);
    }
    pc.close(file);
    return lines;
}

void write_configuration(Platform& pc, std::string_view path, std::string_view scratch,
                         const ConfigurationLines& lines) {
    if (!scratch_free_for_us(pc, scratch)) {
        const Platform::FileHandle file = pc.open_output(path);
        write_lines(pc, file, lines);
        pc.close(file);
        return;
    }
    // Written whole under the scratch name first: a full disk stops the write
    // there and leaves the old file readable, never a file cut short that
    // every later start fails on.
    static ScratchWrite write;
    write = ScratchWrite{&pc, std::string(scratch), pc.armed_trap()};
    pc.arm_trap(&on_scratch_failure, &write);
    write.file = pc.open_output(scratch);
    write.file_open = true;
    write_lines(pc, write.file, lines);
    write.file_open = false;
    pc.close(write.file);
    if (file_exists(pc, path)) {
        pc.delete_files(path);
        write.old_file_gone = true;
    }
    pc.rename_file(scratch, path);
    rearm(pc, write.resume);
}

}  // namespace zv
