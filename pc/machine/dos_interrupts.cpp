// int 21h: the DOS functions a program may call, answering as DOS does
// (carry set and the DOS error code in AX on failure).

#include "pc/machine/machine_impl.h"

namespace zv::pc {

namespace {
constexpr std::uint16_t dos_data_segment = 0x0070;  // the drive parameter block lives here
// Covers A to Z, the same range that function 32h accepts.
constexpr std::uint8_t logical_drives = 26;
// Bounds the read of a path from the program's memory, where the terminating zero may be far away
// or absent.
constexpr std::size_t longest_path = 128;
// Includes the terminating zero, so at most 63 characters of the path are returned.
constexpr std::size_t directory_buffer = 64;

// Find record in the DTA.
constexpr std::uint16_t find_attribute = 21;
constexpr std::uint16_t find_time = 22;
constexpr std::uint16_t find_date = 24;
// Four bytes long, stored as two words with the low one first.
constexpr std::uint16_t find_size = 26;
constexpr std::uint16_t find_name = 30;
// Eight characters, a dot, three more and the terminating zero; the record thus ends at byte 42.
constexpr std::size_t find_name_bytes = 13;

void fail(Registers& registers, DosError error) {
    registers.ax = static_cast<std::uint16_t>(error);
    registers.set_carry(true);
}

// Changes the carry flag alone, so a function that returns a value in AX sets it separately.
void succeed(Registers& registers) {
    registers.set_carry(false);
}
}  // namespace

void Machine::Impl::console_output(std::uint8_t byte) {
    // The bell character sounds and leaves the screen as it is; other bytes are printed.
    if (byte == 0x07) {
        machine.beep();
        return;
    }
    console.print(std::string(1, static_cast<char>(byte)));
}

// Searches are kept by the linear address of the DTA, so a program can run several at once by
// switching it, and two segment:offset pairs for the same byte mean the same search. Each call
// writes one entry into the DTA and advances.
void Machine::Impl::next_found(Registers& registers) {
    ProgramState& state = program();
    const auto search = state.searches.find(state.dta.linear());
    // An exhausted search is forgotten, and calling again without one gives the same error. An
    // empty list ends here on its first call.
    if (search == state.searches.end() || search->second.next >= search->second.entries.size()) {
        if (search != state.searches.end()) {
            state.searches.erase(search);
        }
        fail(registers, DosError::no_more_files);
        return;
    }
    const FindEntry& entry = search->second.entries[search->second.next++];
    const FarAddress dta = state.dta;
    memory.write(dta, static_cast<std::uint8_t>(files.current_drive() + 1));
    memory.write(dta.plus(find_attribute), entry.attributes);
    memory.write_word(dta.plus(find_time), entry.modified.packed_time());
    memory.write_word(dta.plus(find_date), entry.modified.packed_date());
    // A size of 70000 is 11170h, stored as 1170h and then 0001h.
    memory.write_word(dta.plus(find_size), static_cast<std::uint16_t>(entry.size & 0xFFFF));
    memory.write_word(dta.plus(find_size + 2), static_cast<std::uint16_t>(entry.size >> 16));
    // Clearing the whole field first removes the tail of a longer earlier name, and cutting the
    // new one to 12 characters leaves room for the zero.
    memory.fill(dta.plus(find_name), find_name_bytes, 0);
    memory.write_bytes(dta.plus(find_name), entry.name.substr(0, find_name_bytes - 1));
    registers.ax = 0;
    succeed(registers);
}

void Machine::Impl::dos_call(Registers& registers) {
    ProgramState& state = program();
    switch (registers.ah()) {
        case 0x02:
            console_output(registers.dl());
            registers.set_al(registers.dl());
            break;
        case 0x06:
            if (registers.dl() == 0xFF) {
                // Direct console input without waiting: ZF set when no key.
                if (const std::optional<Keystroke> key = keyboard.pop()) {
                    registers.set_al(key->character);
                    registers.flags = static_cast<std::uint16_t>(registers.flags & ~zero_flag);
                } else {
                    registers.set_al(0);
                    registers.flags |= zero_flag;
                    machine.idle_poll();
                }
            } else {
                console_output(registers.dl());
                registers.set_al(registers.dl());
            }
            break;
        case 0x0E:
            files.select_drive(registers.dl());
            registers.set_al(logical_drives);
            break;
        case 0x19:
            registers.set_al(static_cast<std::uint8_t>(files.current_drive()));
            break;
        case 0x1A:
            // Only the address is kept; the search functions write there later, and it also
            // selects which search they continue.
            state.dta = FarAddress{registers.ds, registers.dx};
            break;
        case 0x2F:
            registers.es = state.dta.segment;
            registers.bx = state.dta.offset;
            break;
        case 0x32: {
            // Here 0 means the current drive and 1 is A, while the file system counts from 0 for
            // A: DL = 3 gives drive 2, which is C.
            const int drive = registers.dl() == 0 ? files.current_drive() : registers.dl() - 1;
            if (drive < 0 || drive >= 26 || !files.drive_present(drive)) {
                // This function reports failure by FFh in AL, not by the carry flag.
                registers.set_al(0xFF);
                break;
            }
            const FarAddress block{dos_data_segment, 0};
            memory.write(block, static_cast<std::uint8_t>(drive));  // drive, 0 = A
            memory.write(block.plus(1), 0);                         // unit
            memory.write_word(block.plus(2), 512);                  // bytes per sector
            registers.set_al(0);
            // The block's address is returned in DS:BX, so the caller's own DS is replaced.
            registers.ds = block.segment;
            registers.bx = block.offset;
            break;
        }
        case 0x35: {
            // Each vector takes four bytes from address 0, the offset before the segment: for int
            // 21h the words are at 84h and 86h.
            const FarAddress vector{0, static_cast<std::uint16_t>(registers.al() * 4)};
            registers.bx = memory.read_word(vector);
            registers.es = memory.read_word(vector.plus(2));
            break;
        }
        case 0x3B: {
            const std::string path = memory.read_asciiz({registers.ds, registers.dx}, longest_path);
            const DosError error = files.change_directory(path);
            if (error != DosError::none) {
                fail(registers, error);
            } else {
                succeed(registers);
            }
            break;
        }
        case 0x47: {
            const int drive = registers.dl() == 0 ? files.current_drive() : registers.dl() - 1;
            const DosResult<std::string> directory = files.current_directory(drive);
            if (!directory.ok()) {
                // Whatever kept the directory from being read, the program is told that the drive
                // is invalid.
                fail(registers, DosError::invalid_drive);
                break;
            }
            const FarAddress buffer{registers.ds, registers.si};
            const std::string text = directory.value.substr(0, directory_buffer - 1);
            memory.write_bytes(buffer, text);
            // The text was cut to leave a byte for this zero, so the write stays within the 64
            // bytes.
            memory.write(buffer.plus(static_cast<std::uint16_t>(text.size())), 0);
            registers.ax = 0x0100;
            succeed(registers);
            break;
        }
        case 0x4C:
            // Leaves by an exception, so control does not come back to the instruction after the
            // call.
            throw ProgramEnd{};
        case 0x4E: {
            const std::string pattern =
                memory.read_asciiz({registers.ds, registers.dx}, longest_path);
            const DosResult<std::vector<FindEntry>> found =
                files.find(pattern, static_cast<std::uint8_t>(registers.cx));
            if (!found.ok()) {
                // Drops an earlier search on the same DTA, so that a later 4Fh cannot go on with
                // its entries after this one failed.
                state.searches.erase(state.dta.linear());
                fail(registers, found.error);
                break;
            }
            // Replaces any search on this DTA, starting from entry 0. The first match is then
            // delivered by the same code as the later ones, which also answers when nothing was
            // found.
            state.searches[state.dta.linear()] = ProgramState::Search{found.value, 0};
            next_found(registers);
            break;
        }
        case 0x4F:
            next_found(registers);
            break;
        case 0x62:
            registers.bx = state.psp;
            break;
        default:
            // Unknown functions fail with the carry flag set, so a program can tell that a call is
            // not available.
            fail(registers, DosError::invalid_function);
            break;
    }
}

}  // namespace zv::pc
