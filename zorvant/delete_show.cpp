#include <string>

#include "common/dos_queries.h"
#include "common/write_direct.h"
#include "zorvant/banners.h"
#include "zorvant/commands.h"
#include "zorvant/entry_names.h"
#include "zorvant/screen.h"

namespace zv::zorvant {
namespace {

// Where DEL and SHOW look, as the user named it.
struct Entry {
    std::string_view name;
    std::string_view drive_letter;
    std::string_view directory_text;
    std::string path;
};

Entry entry_of(std::string_view name, std::string_view menu_directory,
               std::string_view drive_letter, std::string_view directory_text) {
    return {name, drive_letter, directory_text,
            std::string(menu_directory) + "\\" + std::string(name) + ".BAT"};
}

// Only a plain name is looked up: nothing outside the menu directory is ever
// touched or listed.
bool found(Platform& pc, const Entry& entry) {
    return is_plain_file_name(entry.name) && file_size(pc, entry.path) != 0;
}

void wait_for_key(Platform& pc) {
    std::string key;
    wait_key_or_abort(pc, key);
}

// The command line of DEL or SHOW; not parked, the prompt written straight
// into row 21.
void show_usage(Platform& pc, std::string_view command_word, std::string_view purpose,
                std::string_view indent) {
    show_title_banner(pc);
    print_lines(pc, {
                        {10,
                         {{"       You may ", 7},
                          {purpose, 7},
                          {" ZOR files with the following command line", 7}}},
                        {12, {{"       ", 7}, {command_word, 14}, {" BATNAME", 6}}},
                        {14,
                         {{indent, 7},
                          {"BATNAME ", 6},
                          {"--", 7},
                          {" The ZOR BATNAME you want to ", 15},
                          {purpose, 15}}},
                        {15, {{indent, 7}, {"           from your current set of ZOR files.", 7}}},
                    });
    skip_lines(pc, 7, 4);
    write_direct(pc, "               Press any key to continue", 21, 1, 15);
    wait_for_key(pc);
}

// Rows 11 to 14 of the confirmation, not-found and deleted screens: the
// first words of row 11 differ, and the closing words stand apart in white
// except on the confirmation.
void show_entry_place(Platform& pc, const Entry& entry, std::initializer_list<Piece> opening,
                      bool words_apart) {
    show_title_banner(pc);
    print_lines(pc, {
                        {.row = 11, .pieces = opening, .open = true},
                        {0, {{entry.name, 14}, {".BAT", 14}, {"]", 7}}},
                    });
    if (words_apart) {
        print_lines(pc, {
                            {13,
                             {{"on the   [", 7},
                              {entry.drive_letter, 14},
                              {":", 14},
                              {"]   ", 7},
                              {"drive", 15}}},
                            {14,
                             {{"within the   [", 7},
                              {"\\", 14},
                              {entry.directory_text, 14},
                              {"]   ", 7},
                              {"directory", 15}}},
                        });
    } else {
        print_lines(
            pc,
            {
                {13, {{"on the   [", 7}, {entry.drive_letter, 14}, {":", 14}, {"]   drive", 7}}},
                {14,
                 {{"within the   [", 7},
                  {"\\", 14},
                  {entry.directory_text, 14},
                  {"]   directory", 7}}},
            });
    }
}

void show_not_found(Platform& pc, const Entry& entry) {
    show_entry_place(pc, entry, {{"I ", 7}, {"COULD NOT", 15}, {" find the ZOR file named   [", 7}},
                     true);
    print_lines(pc, {
                        {.row = 17,
                         .pieces = {{"Please re-check the name of your ZOR file", 7}},
                         .beep = true,
                         .pause = 2},
                        {.row = 19,
                         .pieces = {{"Make sure you have typed an existing ZOR file name", 7}},
                         .beep = true,
                         .pause = 2},
                        {22, {{"press any key to continue", 15}}},
                    });
    park(pc);
    wait_for_key(pc);
}

}  // namespace

void run_delete_command(Platform& pc, std::string_view entry_name, std::string_view menu_directory,
                        std::string_view drive_letter, std::string_view directory_text) {
    if (entry_name.empty()) {
        show_usage(pc, "zorvant DEL", "delete", "                   ");
        return;
    }
    const Entry entry = entry_of(entry_name, menu_directory, drive_letter, directory_text);
    if (!found(pc, entry)) {
        show_not_found(pc, entry);
        return;
    }

    show_entry_place(pc, entry, {{"I have found the ZOR file named   [", 7}}, false);
    print_lines(pc, {
                        {22,
                         {{"               Press (", 7},
                          {"A", 15},
                          {") to ", 7},
                          {"ABORT", 15},
                          {" the DELETE procedure.", 7}}},
                        {23,
                         {{"               Press ", 7},
                          {"any other key to DELETE   ", 15},
                          {"[", 7},
                          {entry.name, 14},
                          {"]", 7}}},
                    });
    park(pc);
    std::string key;
    wait_key_or_abort(pc, key);
    if (key == abort_key) {
        return;
    }
    pc.delete_files(entry.path);

    show_entry_place(pc, entry,
                     {{"I have now ", 7}, {"deleted", 15}, {" the ZOR file named   [", 7}}, true);
    print_lines(pc, {{23, {{"               Press any key to continue", 15}}}});
    park(pc);
    wait_for_key(pc);
}

void run_show_command(Platform& pc, std::string_view entry_name, std::string_view menu_directory,
                      std::string_view drive_letter, std::string_view directory_text) {
    if (entry_name.empty()) {
        show_usage(pc, "zorvant SHOW", "display", "                    ");
        return;
    }
    const Entry entry = entry_of(entry_name, menu_directory, drive_letter, directory_text);
    if (!found(pc, entry)) {
        show_not_found(pc, entry);
        return;
    }

    show_title_banner(pc);
    const ClockStamp now = pc.clock_stamp();
    print_lines(pc, {{6,
                      {{"[", 7},
                       {entry.path, 14},
                       {"] as of ", 7},
                       {now.date, 7},
                       {" (", 7},
                       {now.time, 7},
                       {")", 7}}}});
    // The listing scrolls on under the heading, as long as the file is.
    pc.run_command("type " + entry.path);
    skip_lines(pc, 7, 1);
    print_lines(pc, {
                        {0, {{"     Press PRINT SCREEN to send a copy to your printer", 7}}},
                        {0, {{"     Press ", 7}, {"ENTER", 15}, {" to continue", 7}}},
                    });
    park(pc);
    std::string key;
    do {
        wait_key_or_abort(pc, key);
    } while (key != "\r");
}

}  // namespace zv::zorvant
