// The command interpreter's line reading: a pipeline with its redirections,
// the command word and the words of its tail, %0-%9 and %NAME% substitution,
// and a batch file read line by line with GOTO and SHIFT. The input is the
// batch file; each of its lines is also taken as a typed command line.

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "pc/drives/file_system.h"
#include "pc/runtime/host_files.h"
#include "pc/shell/batch.h"
#include "pc/shell/interpreter.h"
#include "pc/shell/parse.h"

namespace {

using namespace zv::pc;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::optional<std::string> environment(std::string_view name) {
    if (name == "PATH") {
        return "C:\\ZORVANT";
    }
    return std::nullopt;
}

void check_line(std::string_view line, const std::vector<std::string>& parameters) {
    const std::string substituted = substitute_parameters(line, parameters, &environment);
    const auto stages = parse_pipeline(substituted);
    if (!stages) {
        return;
    }
    require(!stages->empty());
    for (const PipelineStage& stage : *stages) {
        require(stage.command.find_first_of("|<>") == std::string::npos);
        for (const auto& file : {stage.input, stage.output}) {
            require(!file ||
                    (!file->empty() && file->find_first_of(" \t|<>") == std::string::npos));
        }
        const CommandWord word = split_command_word(stage.command, &Shell::is_builtin);
        require(word.word + word.tail == stage.command);
        for (const std::string& each : split_words(word.tail)) {
            require(!each.empty());
            for (const char c : each) {
                require(!is_word_separator(c));
            }
        }
    }
}

struct BatchDrive {
    TempFolder folder;
    DosFileSystem files;
    BatchDrive() {
        files.map_drive(2, DriveMapping{folder.path(), false, std::nullopt});
        files.select_drive(2);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static BatchDrive drive;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    write_host_file(drive.folder.path() / "FUZZ.BAT", text);

    const std::vector<std::string> parameters = {"FUZZ", "ONE", "%1", "", "C:\\X"};
    BatchFile batch("C:\\FUZZ.BAT", parameters);
    std::string line;
    std::vector<std::string> lines;
    while (batch.next_line(drive.files, line) == BatchFile::Read::line && lines.size() < 1000) {
        require(line.find('\n') == std::string::npos);
        lines.push_back(line);
        check_line(line, batch.parameters());
    }
    // GOTO to each label-like line found, then SHIFT through the parameters.
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i) {
        if (!lines[i].empty() && lines[i].front() == ':') {
            batch.go_to(drive.files, lines[i].substr(1));
            batch.next_line(drive.files, line);
        }
    }
    for (std::size_t i = 0; i < parameters.size() + 1; ++i) {
        batch.shift();
    }
    return 0;
}
