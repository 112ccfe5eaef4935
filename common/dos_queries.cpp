/*
 * Each query loads registers, calls an interrupt and turns a refusal (carry, or AL = FFh) into a
 * neutral answer. find_first_entry keeps both the find record and the name in the platform's
 * scratch area and switches the DTA around the search; file_size builds on it. drive_and_directory
 * takes its buffer from the same place, so answers are copied out before returning.
 */
#include "common/dos_queries.h"

#include "common/dos_call.h"

namespace zv {
namespace {

constexpr std::uint16_t find_record_size = 43;
constexpr std::uint16_t find_record_attribute_field = 21;
constexpr std::uint16_t find_record_size_field = 26;
// The name is staged behind the find record; DOS paths are far shorter.
constexpr std::uint16_t name_offset = 64;
constexpr std::uint16_t name_capacity = 256;
// With these values the name starts at 64, past the 43-byte record, and ends at 320.
static_assert(name_offset >= find_record_size && name_offset + name_capacity <= 512,
              "the find record and the name share the scratch area");
constexpr std::uint16_t directory_buffer_size = 65;

void set_dta(Platform& platform, FarAddress address) {
    Registers registers;
    registers.ds = address.segment;
    registers.dx = address.offset;
    dos_call(platform, 0x1A, registers);
}

// Find-first into the DTA; true when something matched.
bool find_first(Platform& platform, FarAddress name, std::uint8_t attributes) {
    Registers registers;
    registers.ds = name.segment;
    registers.dx = name.offset;
    registers.cx = attributes;
    return !dos_call(platform, 0x4E, registers).carry();
}

std::int32_t read_long(Platform& platform, FarAddress address) {
    std::uint32_t value = 0;
    // From the highest byte down, as DOS stores the low byte first: 10h 27h 00h 00h gives 2710h,
    // 10000.
    for (std::uint16_t i = 4; i-- > 0;) {
        value = (value << 8) | platform.peek(address.plus(i));
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<FoundEntry> find_first_entry(Platform& platform, std::string_view name,
                                           std::uint8_t attributes) {
    // No DOS path is this long; a name that does not fit matches nothing.
    if (name.size() >= name_capacity) {
        return std::nullopt;
    }
    Registers saved;
    // Function 2Fh answers in ES:BX; asked before set_dta replaces the address.
    dos_call(platform, 0x2F, saved);
    const FarAddress saved_dta{saved.es, saved.bx};

    const FarAddress record = platform.scratch();
    const FarAddress staged_name = record.plus(name_offset);
    for (std::uint16_t i = 0; i < name.size(); ++i) {
        platform.poke(staged_name.plus(i), static_cast<std::uint8_t>(name[i]));
    }
    // The longest name let through has 255 bytes, so this NUL still lands inside the 256 reserved.
    platform.poke(staged_name.plus(static_cast<std::uint16_t>(name.size())), 0);

    set_dta(platform, record);
    std::optional<FoundEntry> found;
    if (find_first(platform, staged_name, attributes)) {
        found = FoundEntry{platform.peek(record.plus(find_record_attribute_field)),
                           read_long(platform, record.plus(find_record_size_field))};
    }
    // Put back whether or not something matched.
    set_dta(platform, saved_dta);
    return found;
}

std::int32_t file_size(Platform& platform, std::string_view name) {
    const std::optional<FoundEntry> found = find_first_entry(platform, name, 0);
    return found ? found->size : 0;
}

void drive_and_directory(Platform& platform, DriveAndDirectory& answers) {
    Registers drive;
    const int current = dos_call(platform, 0x19, drive).al();

    Registers equipment;
    platform.interrupt(0x11, equipment);
    // Bits 6 and 7 hold the number of diskette drives less one: AX = 0041h gives 1, so 2 drives.
    const int diskettes = ((equipment.ax >> 6) & 3) + 1;

    answers.count = 26;
    // Diskette drives are counted without a probe. With 2 of them the probes start at 3 (C); if 5
    // (E) is the first to fail, count is 4. When none fails it stays 26.
    for (int n = diskettes + 1; n <= 26; ++n) {
        Registers probe;
        probe.set_dl(static_cast<std::uint8_t>(n));
        if (dos_call(platform, 0x32, probe).al() == 0xFF) {
            answers.count = n - 1;
            break;
        }
    }

    answers.drive = current + 1;

    const FarAddress buffer = platform.scratch();
    for (std::uint16_t i = 0; i < directory_buffer_size; ++i) {
        platform.poke(buffer.plus(i), ' ');
    }
    Registers query;
    // Function 47h counts drives from 1, function 19h from 0, hence the added 1.
    query.set_dl(static_cast<std::uint8_t>(current + 1));
    query.ds = buffer.segment;
    query.si = buffer.offset;
    // count and drive are already set here; only directory keeps its old value.
    if (dos_call(platform, 0x47, query).carry()) {
        return;
    }
    answers.directory = {static_cast<char>('A' + current), ':', '\\'};
    for (std::uint16_t i = 0; i < directory_buffer_size; ++i) {
        const std::uint8_t byte = platform.peek(buffer.plus(i));
        if (byte == 0) {
            break;
        }
        answers.directory += static_cast<char>(byte);
    }
}

void select_drive(Platform& platform, int drive) {
    if (drive < 1 || drive > 26) {
        return;
    }
    Registers registers;
    // Function 0Eh counts from 0: drive 3 (C) goes in as 2.
    registers.set_dl(static_cast<std::uint8_t>(drive - 1));
    dos_call(platform, 0x0E, registers);
}

}  // namespace zv
