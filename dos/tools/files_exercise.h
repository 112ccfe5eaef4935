#pragma once
// A run of the text file and directory operations through the failure trap:
// each step that fails is logged with its failure number and the run goes
// on with the next step, as a program's handler would. Run on the real PC
// by FILES.EXE and on the emulated PC by the host tests, which compare the
// logs and the files left behind byte for byte. Expects C:\LF.TXT to hold
// "one\ntwo\r\nthree\x1A" and more after the Ctrl+Z, and C:\CR.TXT lines
// ended by CR LF, CR and LF, one CR LF across the real PC's reads of 128
// bytes, and a CR at its end.

#include <string>

#include "platform/platform.h"
#include "platform/text.h"

namespace zv::dos_tools {

struct FilesRun {
    Platform* pc = nullptr;
    int next_step = 0;
    std::string log;
};

inline void read_whole(Platform& pc, std::string_view path, std::string& log) {
    const Platform::FileHandle file = pc.open_input(path);
    while (!pc.at_end(file)) {
        log += "[" + pc.read_line(file) + "]";
    }
    pc.close(file);
}

inline void files_step(Platform& pc, int step, std::string& log) {
    switch (step) {
        case 0:
            pc.open_input("C:\\NOSUCH.TXT");
            break;
        case 1:
            pc.open_input("C:\\NODIR\\A.TXT");
            break;
        case 2: {
            const Platform::FileHandle file = pc.open_output("C:\\OUT.TXT");
            pc.write_line(file, "first, with a comma");
            pc.write_line(file, "");
            pc.write(file, "no line end");
            pc.close(file);
            break;
        }
        case 3: {
            const Platform::FileHandle file = pc.open_append("C:\\OUT.TXT");
            pc.write_line(file, " appended");
            pc.close(file);
            break;
        }
        case 4: {
            const Platform::FileHandle file = pc.open_append("C:\\NEW.TXT");
            pc.write_line(file, "made by append");
            pc.close(file);
            break;
        }
        case 5:
            read_whole(pc, "C:\\OUT.TXT", log);
            break;
        case 6: {
            const Platform::FileHandle file = pc.open_input("C:\\NEW.TXT");
            log += "[" + pc.read_line(file) + "]";
            pc.read_line(file);
            break;
        }
        case 7:
            pc.close_all();
            read_whole(pc, "C:\\LF.TXT", log);
            break;
        case 8:
            pc.rename_file("C:\\NEW.TXT", "C:\\OUT.TXT");
            break;
        case 9:
            pc.rename_file("C:\\NEW.TXT", "C:\\RENAMED.TXT");
            break;
        case 10:
            pc.rename_file("C:\\NOSUCH.TXT", "C:\\OTHER.TXT");
            break;
        case 11:
            pc.make_directory("C:\\SUB");
            break;
        case 12:
            pc.make_directory("C:\\SUB");
            break;
        case 13:
            pc.change_directory("C:\\NODIR");
            break;
        case 14:
            pc.change_directory("C:\\SUB");
            pc.close(pc.open_output("ONE.BAK"));
            pc.close(pc.open_output("TWO.BAK"));
            pc.close(pc.open_output("KEEP.TXT"));
            pc.change_directory("C:\\");
            break;
        case 15:
            pc.delete_files("C:\\SUB\\*.BAK");
            break;
        case 16:
            pc.open_input("C:\\SUB\\ONE.BAK");
            break;
        case 17:
            pc.delete_files("C:\\SUB\\*.XYZ");
            break;
        case 18:
            pc.open_input("C:\\A*B.TXT");
            break;
        case 19:
            pc.read_line(pc.open_output("C:\\EMPTY.TXT"));
            break;
        case 20:
            pc.close_all();
            pc.close(99);
            break;
        case 21:
            pc.run_command("ECHO hello>C:\\ECHO.TXT");
            break;
        case 22:
            read_whole(pc, "C:\\ECHO.TXT", log);
            break;
        case 23:
            read_whole(pc, "C:\\CR.TXT", log);
            break;
        default:
            break;
    }
}

inline constexpr int files_steps = 24;

inline void files_continue(FilesRun& run) {
    Platform& pc = *run.pc;
    while (run.next_step < files_steps) {
        const int step = run.next_step++;
        pc.set_location(step);
        files_step(pc, step, run.log);
        run.log += " step " + decimal(step) + " done\r\n";
    }
    pc.disarm_trap();
    const Platform::FileHandle file = pc.open_output("C:\\LOG.TXT");
    pc.write(file, run.log);
    pc.close(file);
}

inline void files_on_failure(void* context) {
    auto& run = *static_cast<FilesRun*>(context);
    const FailureRecord failure = run.pc->last_failure();
    run.log +=
        " step " + decimal(failure.location) + " failed with " + decimal(failure.code) + "\r\n";
    files_continue(run);
}

// The run's values live outside the frames that a failure abandons.
inline void files_exercise(Platform& pc) {
    static FilesRun run;
    run = FilesRun{&pc, 0, ""};
    pc.arm_trap(&files_on_failure, &run);
    files_continue(run);
}

}  // namespace zv::dos_tools
