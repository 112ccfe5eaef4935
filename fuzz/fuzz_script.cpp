// The script reader of zorpc (--script): any text either gives events or
// a syntax error naming its line, never anything else.

#include <string_view>

#include "pc/script/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        zv::pc::parse_script(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const zv::pc::ScriptSyntaxError&) {
        // The expected answer to a bad line.
    }
    return 0;
}
