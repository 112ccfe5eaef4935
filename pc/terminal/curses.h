#pragma once
// ncurses with its wide-character functions. Include only from .cpp files:
// its macros (clear, move, refresh, timeout, ...) must not reach other code.

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
