/*
 * Builds, row by row, the screens that the tool is expected to show: help, installation prompt,
 * warnings and the advice to install again. A row is a number and a list of pieces of text with
 * their colours, and a screen grows by adding rows to a banner or to another screen. The
 * installation prompt is made in this way from the parameter overview, and both help screens take
 * their optional hint row from one function. Nothing is kept between calls, so a test can extend
 * or alter what it gets.
 */
#include "expected_screens.h"

namespace zv::test {

// The row comes from the caller because the free space differs: row 21 under the command line
// help, row 16 under the parameter overview.
ShownRow install_hint_row(int row) {
    return {row, {{repeated(19, ' '), 7}, {"Type ZORVANT INSTALL to install/upgrade.", 30, 6}}};
}

ExpectedScreen command_line_help(bool with_hint) {
    // The notes start after 20 blanks, under the descriptions: for MENUNAME the text before the
    // description takes 3 + 8 + 9 columns, for DRIVE 3 + 5 + 12.
    const std::string gap = repeated(20, ' ');
    ExpectedScreen screen = {
        {1, {{dash_rule, 6}}},
        {2, {{repeated(22, ' ') + "Zorvant   COMMAND   LINE   HELP" + repeated(24, ' '), 14}}},
        {3, {{dash_rule, 6}}},
        {5,
         {{"Type - ", 7}, {"zorvant ", 14}, {" MENUNAME DRIVE DIRNAME FILENAME P1 P2 P3 P4", 6}}},
        {7,
         {{"  [", 7},
          {"MENUNAME", 6},
          {"] ------ ", 7},
          {"Name that you want in the Magic Menu", 15}}},
        {8, {{gap + "(file to make - 8 characters max. - do not  use spaces)", 7}}},
        {9,
         {{"  [", 7},
          {"DRIVE", 6},
          {"] --------- ", 7},
          {"Drive Letter Designator - C,D,E,etc.", 15}}},
        {10, {{gap + "(hard drive location - letter only - do not  use colon)", 7}}},
        {11,
         {{"  [", 7},
          {"DIRNAME", 6},
          {"] ------- ", 7},
          {"Your Program's Location - Dir\\SubDir", 15}}},
        {12, {{gap + "(dir or dir\\subdir - no backslash (\\) except at subdir)", 7}}},
        {13,
         {{"  [", 7},
          {"FILENAME", 6},
          {"] ------ ", 7},
          {"Name you type which runs the Program", 15}}},
        {14, {{gap + "(filename of your program - extension  is not required)", 7}}},
        {15, {{"  [", 7}, {"P1-P4", 6}, {"] --------- ", 7}, {"Optional Command Switches", 15}}},
        {16, {{gap + "(/ADLIB, JOYSTICK, etc - your program may not need any)", 7}}},
        {18,
         {{"      Type  ", 7},
          {"GO", 14},
          {" or ", 7},
          {"GAMES", 14},
          {" from any prompt to see an ", 7},
          {"Zorvant ", 14},
          {"MAGIC MENU", 9}}},
        {19, {{"      Type  ", 7}, {"zorvant", 14}, {"  to see all available parameters.", 7}}},
    };
    if (with_hint) {
        screen.push_back(install_hint_row(21));
    }
    return screen;
}

ExpectedScreen parameter_overview(bool with_hint) {
    // After 19 blanks the words are padded to 13 characters, so the dashes stand below one
    // another: HELP gets 9 blanks, INSTALL 6. The strokes that end rows 9 to 12 form one brace
    // around the four help displays.
    const std::string indent = repeated(19, ' ');
    ExpectedScreen screen =
        title_banner() +
        ExpectedScreen{
            {7,
             {{repeated(20, ' ') + "The command line =  ", 7}, {"zorvant", 14}, {" PARAMETER", 6}}},
            {9, {{indent, 7}, {"no parameter ", 6}, {"--", 7}, {" this screen  \\", 15}}},
            {10,
             {{indent, 7},
              {"HELP         ", 6},
              {"--", 7},
              {" command line  | these display", 15}}},
            {11,
             {{indent, 7}, {"SHOW         ", 6}, {"--", 7}, {" show file     | help screens", 15}}},
            {12, {{indent, 7}, {"DEL          ", 6}, {"--", 7}, {" deletion     /", 15}}},
            {13, {{indent, 7}, {"INSTALL      ", 6}, {"--", 7}, {" install/upgrade process", 15}}},
            {14, {{indent, 7}, {"CFG          ", 6}, {"--", 7}, {" configuration screen", 15}}},
        };
    if (with_hint) {
        screen.push_back(install_hint_row(16));
    }
    return screen;
}

ExpectedScreen installation_prompt(bool with_hint) {
    // The overview ends in row 14, or in row 16 with the hint, so rows 21 and 23 are free for the
    // question.
    return parameter_overview(with_hint) +
           ExpectedScreen{
               {21, {{repeated(28, ' ') + "Press (", 7}, {"A", 15}, {") to ", 7}, {"ABORT.", 15}}},
               {23,
                {{repeated(18, ' ') + "Press ", 7},
                 {"any other key", 15},
                 {" for ", 7},
                 {"AUTO-INSTALLATION.", 15}}},
           };
}

ExpectedScreen not_enough_parameters() {
    return warning_banner() +
           ExpectedScreen{
               {10, {{"                   You did not specify enough parameters", 7}}},
               {11, {{"                    OR  you specified the wrong one(s).", 7}}},
               {13, {{"                    Review the command line HELP screen", 7}}},
               {14, {{"                       that follows and try it again.", 7}}},
               {16, {{"                   You may run Zorvant by itself to see", 7}}},
               {17, {{"                 the available parameters for this version.", 7}}},
               {21, {{"                         Press any key to continue", 15}}},
           };
}

// The name is passed without .BAT and the tail with its leading blank: " GAME C" gives ZORVANT
// GAME C, while "GAME C" would run the words together.
ExpectedScreen create_problem(const std::string& entry_name, const std::string& command_tail) {
    return warning_banner() +
           ExpectedScreen{
               {9,
                {{"There was a problem trying to create  [", 7},
                 {entry_name + ".BAT", 14},
                 {"]", 7}}},
               {11, {{"You entered-  ", 7}, {"ZORVANT" + command_tail, 15}}},
               {13, {{"Please re-read the documentation and try again.", 7}}},
               {14, {{"It is possible that the drive, directory or filename", 7}}},
               {15, {{"was entered incorrectly !!    (or NOT VALID according to DOS)", 7}}},
               {18, {{"press any key to continue", 15}}},
           };
}

ExpectedScreen reinstall_advice(bool aborted) {
    // An abort leaves no banner above the text, so the rows count from the top: 2, 5, 8, 10 and
    // 11. Under the warning banner the same rows move down by 7, to 9, 12, 15, 17 and 18.
    const int top = aborted ? 0 : 7;
    ExpectedScreen screen = aborted ? ExpectedScreen{} : warning_banner();
    // In the Need Help row the 16 characters of text and 15 coloured blanks make up the 31
    // overwritten columns.
    return screen +
           ExpectedScreen{
               {top + 2, {{"Please try to re-install Zorvant from your original files !!", 15}}},
               {top + 5,
                {{aborted ? "You *ABORTED* the installation of Zorvant!"
                          : "You *PROBABLY* are missing a critical installation file.",
                  7}}},
               // The question was overwritten by 31 blanks in its colour.
               {top + 8, {{"Need Help ? ....", 14}, {repeated(15, ' '), 14}}},
               {top + 10,
                {{"Type  ZORVANT HELP  at the DOS prompt to see how the command line works,", 11}}},
               {top + 11, {{"and read the README file on your Zorvant disk for more help.", 11}}},
           };
}

}  // namespace zv::test
