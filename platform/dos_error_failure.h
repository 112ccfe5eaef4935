#pragma once
// The one table, for both PCs, from the DOS error codes that int 21h gives
// to the failure numbers that the runtime's file and directory operations
// raise:
//
//   DOS error                        file operation        directory operation
//   2  file not found                53 File not found     76 Path not found
//   3  path not found                76 Path not found     76
//   4  too many open files           67 Too many files     67
//   5  access denied                 70 Permission denied  75 Path/File access error
//   6  invalid handle                52 Bad file number    52
//   8  insufficient memory           7 Out of memory       7
//   15 invalid drive                 68 Device unavailable 68
//   16 remove current directory      75                    75
//   17 not same device               75                    75
//   18 no more files                 53 File not found     76
//   19 write protected               70                    75
//   39 disk full                     61 Disk full          61
//   80 file exists                   58 File already exists 75
//   anything else                    75                    75

#include <cstdint>

namespace zv {

int failure_for_dos_error(std::uint16_t error, bool directory);

}  // namespace zv
