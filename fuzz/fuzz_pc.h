#pragma once
// The test PC of the harnesses that run programs: built once per process
// (one with a mouse driver, one without), its drive C made afresh for every
// input so that no input sees what an earlier one left.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/test_pc.h"

namespace zv::fuzz {

inline constexpr std::string_view default_configuration =
    "C\r\nZORVANT\r\nSOUND\r\nNO MOUSE\r\n1\r\n";

// Drive C emptied and an installed system written with the given ZOR.CFG;
// C:\ current, the keyboard buffer empty, no events queued.
test::TestPc& fresh_pc(bool mouse_driver, std::string_view configuration = default_configuration);

// Drive C emptied, nothing installed (the tool then installs first).
test::TestPc& bare_pc(bool mouse_driver);

// Aborts when anything but drive C's folder and the printer file appeared
// beside the drive's folder: a path left its drive.
void require_confined(test::TestPc& pc);

// An input cut at its first NUL byte: the text before it and the rest.
struct Halves {
    std::string_view first;
    std::string_view rest;
};
Halves split_at_nul(const std::uint8_t* data, std::size_t size);

}  // namespace zv::fuzz
