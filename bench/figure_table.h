#pragma once
// The figures of a benchmark run beside their targets, printed as one table.

#include <optional>
#include <string>
#include <vector>

namespace zv::bench {

struct Figure {
    std::string name;
    std::optional<double> measured;  // nothing: the measurement could not be made
    std::string unit;                // "us", "ms", "bytes", "%", "MiB"
    std::optional<double> target;    // nothing: shown for information
    bool strict = true;              // "under" the target; false: "at most"
    std::string note;                // why a measurement is missing, or what it covered
};

bool meets_target(const Figure& figure);
// The middle one of the values (of the two in the middle, their mean);
// nothing for none.
std::optional<double> median(std::vector<double> values);
// The table: figure, measured, target, ok/over; then the notes.
std::string figure_table(const std::vector<Figure>& figures);

}  // namespace zv::bench
