#include "app/builtin_programs.h"

#include "zor/zor_main.h"
#include "zorsav/zorsav_main.h"
#include "zorvant/zorvant_main.h"

namespace zv::app {

pc::ProgramMain builtin_program(std::string_view name) {
    if (name == "zorvant") {
        return &zorvant::zorvant_main;
    }
    if (name == "zor") {
        return &zor::zor_main;
    }
    if (name == "zorsav") {
        return &zorsav::zorsav_main;
    }
    return nullptr;
}

}  // namespace zv::app
