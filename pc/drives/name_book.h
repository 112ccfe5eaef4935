#pragma once
// The DOS names one host folder's names were given while the PC runs.
//
// A host name keeps the DOS name it was first given for as long as it is
// there, and an alias stays its own for the whole run: a collision of
// aliases is resolved once, when the newer name first shows, and never
// again by what is listed later. So a DOS name taken from a listing names
// the same host file at every later call, or nothing once that file is
// gone (DEL of a freed alias finds no file), but never another one.
//
// A new name takes its own name in capitals when it is an 8.3 name no
// other name holds; else an alias (name.h) whose number was never given in
// this folder. Since a folder first seen is named as it would be named
// afresh (short names first, then aliases counting up in host-name order),
// aliases outlast a restart wherever nothing collided.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv::pc {

class NameBook {
  public:
    // The DOS names of a folder's host names, given in host-name order.
    std::vector<std::string> name(const std::vector<std::string>& host_names);
    // A host name just created through DOS under its DOS name (its own).
    void created(const std::string& host_name, const std::string& dos_name);
    // A host name gone: its own name is free for another; an alias is not.
    void gone(const std::string& host_name);

  private:
    struct Given {
        std::string dos_name;
        bool own = false;          // its own name in capitals, not an alias
        std::uint64_t listed = 0;  // the naming that last saw it
    };
    void give(const std::string& host_name, const std::string& dos_name, bool own);
    // Frees the own names of host names the last naming did not see.
    void forget_unlisted();

    std::unordered_map<std::string, Given> given_;          // by host name
    std::unordered_map<std::string, std::string> holders_;  // host name by DOS name
    std::unordered_map<std::string, int> last_number_;      // by alias parts
    std::uint64_t namings_ = 0;
};

}  // namespace zv::pc
