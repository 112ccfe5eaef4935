#include "common/file_exists.h"

#include "common/dos_queries.h"

namespace zv {

bool file_exists(Platform& pc, std::string_view path) {
    return first_normal_file_size(pc, path).has_value();
}

}  // namespace zv
