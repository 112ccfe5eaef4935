/*
 * Copies a host folder to a FAT image and back by running mtools commands through the shell. Both
 * directions log to a file beside the image, whose text becomes the failure message or, for the
 * attribute listing, the result to parse. The read-only state is carried separately from the
 * contents: mattrib sets it when packing, and its listing is read back after unpacking.
 */
#include "support/disk_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "support/dosbox.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {

// Single quotes keep the shell from splitting a path at blanks or expanding it.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Runs an mtools command line; its output, or nothing (and a test failure)
// when it fails.
std::optional<std::string> mtools(const std::string& command, const fs::path& output) {
    // Errors go to the same file, so a failure message can show them.
    const std::string line = command + " > " + quoted(output) + " 2>&1";
    if (std::system(line.c_str()) != 0) {
        ADD_FAILURE() << line << "\n" << read_bytes(output);
        return std::nullopt;
    }
    return read_bytes(output);
}

// "::/ZORVANT/ZOR.CFG" for a path below the folder.
std::string image_path(const fs::path& relative) {
    return quoted(fs::path("::/" + relative.generic_string()));
}

}  // namespace

std::optional<std::string> disk_images_unavailable() {
    if (std::system("command -v mformat > /dev/null 2>&1") != 0) {
        return "mtools is not installed (apt-get install mtools)";
    }
    return std::nullopt;
}

bool pack_disk_image(const fs::path& folder, const fs::path& image) {
    const fs::path output = image.string() + ".log";
    const std::string on = " -i " + quoted(image) + " ";
    // Each packing starts from a new image, with nothing left of the last one.
    fs::remove(image);
    if (!mtools("mformat -C -f 1440" + on + "::", output)) {
        return false;
    }
    // In name order, as DOSBox lists a mounted folder: a folder's entries
    // stand on the image in the order they were made.
    std::set<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The sorted set also puts a folder before its contents, "ZORVANT" before
        // "ZORVANT/ZOR.CFG", so mmd has made it when mcopy needs it.
        paths.insert(fs::relative(entry.path(), folder));
    }
    for (const fs::path& relative : paths) {
        const fs::path path = folder / relative;
        const bool made =
            fs::is_directory(path)
                ? mtools("mmd" + on + image_path(relative), output).has_value()
                : mtools("mcopy -m" + on + quoted(path) + " " + image_path(relative), output)
                      .has_value();
        const bool read_only =
            fs::is_regular_file(path) &&
            (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
        if (!made ||
            (read_only && !mtools("mattrib" + on + "+r " + image_path(relative), output))) {
            return false;
        }
    }
    return true;
}

bool unpack_disk_image(const fs::path& image, const fs::path& folder) {
    const fs::path output = image.string() + ".log";
    const std::string on = " -i " + quoted(image) + " ";
    // Emptied first, so that a file deleted under DOS is gone from the host folder too.
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    if (!mtools("mcopy -s -n -m" + on + "'::*' " + quoted(folder), output)) {
        return false;
    }
    const std::optional<std::string> attributes = mtools("mattrib" + on + "-/ ::/", output);
    if (!attributes) {
        return false;
    }
    std::istringstream lines(*attributes);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t path = line.find("::/");
        // The attribute letters stand before "::/". Only that part is searched, since the path
        // itself may hold an R.
        if (path == std::string::npos || line.substr(0, path).find('R') == std::string::npos) {
            continue;
        }
        // Skips the three characters of "::/" to get the path below the folder.
        const fs::path file = folder / line.substr(path + 3);
        if (fs::is_regular_file(file)) {
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
        }
    }
    return true;
}

}  // namespace zv::test
