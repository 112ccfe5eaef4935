#include "pc/drives/name_book.h"

#include <optional>

#include "pc/drives/name.h"

namespace zv::pc {

// Names kept first, then own names in host-name order (the first of two
// that differ in case only wins), then aliases; each alias number of a
// kind is tried once, so a folder is named in linear time.
std::vector<std::string> NameBook::name(const std::vector<std::string>& host_names) {
    ++namings_;
    std::vector<std::string> dos_names(host_names.size());
    std::unordered_map<std::string, std::size_t> taken;  // DOS names of the listed, by index
    taken.reserve(host_names.size());
    for (std::size_t i = 0; i < host_names.size(); ++i) {
        const auto kept = given_.find(host_names[i]);
        if (kept != given_.end()) {
            kept->second.listed = namings_;
            dos_names[i] = kept->second.dos_name;
            taken.emplace(dos_names[i], i);
        }
    }
    for (std::size_t i = 0; i < host_names.size(); ++i) {
        if (!dos_names[i].empty()) {
            continue;
        }
        const std::optional<std::string> own = own_dos_name(host_names[i]);
        if (own && taken.emplace(*own, i).second) {
            give(host_names[i], *own, true);
            dos_names[i] = *own;
        }
    }
    for (std::size_t i = 0; i < host_names.size(); ++i) {
        if (!dos_names[i].empty()) {
            continue;
        }
        const AliasParts parts = alias_parts(host_names[i]);
        int& number = last_number_[parts.base + '.' + parts.extension];
        for (;;) {
            std::string alias = alias_name(parts, ++number);
            if (holders_.count(alias) == 0 && taken.emplace(alias, i).second) {
                give(host_names[i], alias, false);
                dos_names[i] = std::move(alias);
                break;
            }
        }
    }
    if (given_.size() > host_names.size()) {
        forget_unlisted();
    }
    return dos_names;
}

void NameBook::created(const std::string& host_name, const std::string& dos_name) {
    give(host_name, dos_name, true);
}

void NameBook::gone(const std::string& host_name) {
    const auto it = given_.find(host_name);
    if (it != given_.end() && it->second.own) {
        holders_.erase(it->second.dos_name);
        given_.erase(it);
    }
}

// A name that was an alias of a host name now gone goes to the host name
// that takes it as its own (a file of exactly that name): the gone one
// would take a new alias, should it come back.
void NameBook::give(const std::string& host_name, const std::string& dos_name, bool own) {
    const auto holder = holders_.find(dos_name);
    if (holder != holders_.end() && holder->second != host_name) {
        given_.erase(holder->second);
    }
    const auto old = given_.find(host_name);
    if (old != given_.end() && old->second.dos_name != dos_name) {
        holders_.erase(old->second.dos_name);
    }
    given_[host_name] = Given{dos_name, own, namings_};
    holders_[dos_name] = host_name;
}

void NameBook::forget_unlisted() {
    for (auto it = given_.begin(); it != given_.end();) {
        if (it->second.own && it->second.listed != namings_) {
            holders_.erase(it->second.dos_name);
            it = given_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zv::pc
