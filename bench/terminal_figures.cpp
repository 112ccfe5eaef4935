#include "terminal_figures.h"

namespace zv::bench {

std::vector<Figure> terminal_figures(const std::filesystem::path&) {
    return {};
}

}  // namespace zv::bench
