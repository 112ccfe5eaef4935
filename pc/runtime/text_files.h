#pragma once
// The text files a program has open, as the runtime offers them: input read
// by whole lines, output created anew, append, writes, closing; and the
// directory operations. Every failure is raised through the program's trap
// with the failure number of failure_mapping.h, or 64 (Bad file name) for a
// name DOS would refuse, 54 (Bad file mode) for a read from an output file or
// a write to an input file, and 62 (Input past end of file) past the end.
// Nothing is half-done: a delete that would meet a read-only file deletes
// nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "pc/runtime/line_reader.h"

namespace zv::pc {

class DosFileSystem;
class FailureTrap;

class TextFiles {
  public:
    TextFiles(DosFileSystem& files, FailureTrap& trap);
    ~TextFiles();  // closes what is still open
    TextFiles(const TextFiles&) = delete;
    TextFiles& operator=(const TextFiles&) = delete;

    int open_input(std::string_view path);
    int open_output(std::string_view path);
    int open_append(std::string_view path);
    std::string read_line(int handle);
    bool at_end(int handle);
    void write(int handle, std::string_view text);
    void close(int handle);
    void close_all();

    void delete_files(std::string_view pattern);
    void rename_file(std::string_view from, std::string_view to);
    void make_directory(std::string_view path);
    void change_directory(std::string_view path);

  private:
    struct OpenFile {
        bool input = false;
        std::unique_ptr<LineReader> reader;  // input files only
    };
    // Raises 64, 76 or 68 for a path that can name no file.
    void check_name(std::string_view path);
    OpenFile& file(int handle);
    int keep_output(int handle);

    DosFileSystem& files_;
    FailureTrap& trap_;
    std::map<int, OpenFile> open_;
};

}  // namespace zv::pc
