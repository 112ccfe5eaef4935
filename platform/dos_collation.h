#pragma once
// The order in which DOS's SORT filter puts lines, for code page 437 as the
// United States country settings give it: each byte counts by its weight in
// the collating table that DOS hands SORT (int 21h function 6506h), and two
// lines compare weight by weight from the first byte on; where one line is
// the start of the other, the shorter comes first; lines of equal weights
// keep their input order.

#include <cstdint>
#include <string_view>

namespace zv {

// The collating weight of a code page 437 byte:
// - letters a to z weigh as A to Z: case does not count;
// - the accented letters of 80h to A5h weigh as their capital letter without
//   its accent (e, e acute, E acute all as E; a ring, ae and AE as A; y
//   diaeresis as Y; n tilde as N), and sharp s (E1h) as S;
// - the currency signs 9Bh to 9Fh weigh as $, the inverted question and
//   exclamation marks (A8h, ADh) as ? and !, the angle quotes (AEh, AFh) as ";
// - every other byte, the line and block characters among them, weighs its
//   own code.
std::uint8_t collation_weight(unsigned char byte);

// True when SORT puts line a before line b (never for lines of equal
// weights, so that a stable sort keeps their order).
bool collates_before(std::string_view a, std::string_view b);

}  // namespace zv
