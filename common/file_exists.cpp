/*
 * Asks find_first_entry with mask 0 and drops the entry's details.
 */
#include "common/file_exists.h"

#include "common/dos_queries.h"

namespace zv {

bool file_exists(Platform& pc, std::string_view path) {
    return find_first_entry(pc, path, 0).has_value();
}

}  // namespace zv
