// The DOS file system's files: open, create, read, write, seek, close.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/drives/file_system_impl.h"
#include "platform/text.h"

namespace zv::pc {

using namespace file_system_parts;

namespace {

bool is_null_device(std::string_view component) {
    return to_upper(device_base(component)) == "NUL";
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

DosError error_of_errno() {
    // A file-size limit (EFBIG) is a full disk to the DOS program.
    return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? DosError::disk_full
                                                                : DosError::access_denied;
}

}  // namespace

DosResult<int> DosFileSystem::open(std::string_view path, OpenMode mode) {
    ++impl_->changes;
    const auto resolved = impl_->resolve(path, PathUse::file);
    if (!resolved.ok()) {
        return failure<int>(resolved.error);
    }
    const Resolved& r = resolved.value;
    if (r.device()) {
        if (!is_null_device(r.last())) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->add_handle({-1, mode, r.path.drive});
    }
    if (!r.entry) {
        return failure<int>(DosError::file_not_found);
    }
    const bool writing = mode != OpenMode::read;
    if (r.entry->directory || (writing && (r.entry->read_only || impl_->read_only(r.path.drive)))) {
        return failure<int>(DosError::access_denied);
    }
    const int flags = mode == OpenMode::read    ? O_RDONLY
                      : mode == OpenMode::write ? O_WRONLY
                                                : O_RDWR;
    return impl_->open_file(r, flags, mode);
}

DosResult<int> DosFileSystem::create(std::string_view path) {
    ++impl_->changes;
    auto resolved = impl_->resolve(path, PathUse::file);
    if (!resolved.ok()) {
        return failure<int>(resolved.error);
    }
    const Resolved& r = resolved.value;
    if (r.is_root()) {
        return failure<int>(DosError::access_denied);
    }
    if (r.device()) {
        if (!is_null_device(r.last())) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->add_handle({-1, OpenMode::read_write, r.path.drive});
    }
    if (impl_->read_only(r.path.drive)) {
        return failure<int>(DosError::access_denied);
    }
    if (r.entry) {
        if (r.entry->directory || r.entry->read_only) {
            return failure<int>(DosError::access_denied);
        }
        return impl_->open_file(r, O_RDWR | O_TRUNC, OpenMode::read_write);
    }
    if (r.taken) {
        return failure<int>(DosError::access_denied);  // an entry that cannot be reached
    }
    const std::string host_name = r.new_host_name();
    const int fd = ::openat(r.parent.fd.get(), host_name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        impl_->folders.forget(r.parent.fd.get());
        return failure<int>(DosError::access_denied);
    }
    resolved.value.names.reset();  // unshared, the kept names change in place
    impl_->folders.created(r.parent.fd.get(), host_name);
    return impl_->add_handle({fd, OpenMode::read_write, r.path.drive});
}

DosResult<std::string> DosFileSystem::read(int handle, std::size_t count) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return failure<std::string>(DosError::invalid_handle);
    }
    if (it->second.mode == OpenMode::write) {
        return failure<std::string>(DosError::access_denied);
    }
    std::string bytes;
    if (it->second.fd < 0) {
        return {bytes, DosError::none};
    }
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(it->second.fd, bytes.data() + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failure<std::string>(DosError::access_denied);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return {bytes, DosError::none};
}

DosError DosFileSystem::write(int handle, std::string_view bytes) {
    ++impl_->changes;
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return DosError::invalid_handle;
    }
    const Handle& h = it->second;
    if (h.mode == OpenMode::read) {
        return DosError::access_denied;
    }
    if (h.fd < 0) {
        return DosError::none;
    }
    struct stat info {};
    const off_t position = ::lseek(h.fd, 0, SEEK_CUR);
    if (position < 0 || ::fstat(h.fd, &info) != 0) {
        return DosError::access_denied;
    }
    // A write of no bytes sets the file's end at the position, as DOS does.
    const auto end = static_cast<std::uint64_t>(position) + bytes.size();
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (const DosError room = impl_->room_for(h.drive, end > size ? end - size : 0);
        room != DosError::none) {
        return room;
    }
    if (bytes.empty()) {
        return ::ftruncate(h.fd, position) == 0 ? DosError::none : error_of_errno();
    }
    if (!write_all(h.fd, bytes)) {
        const DosError error = error_of_errno();
        // Leave nothing half-written behind.
        if (::ftruncate(h.fd, static_cast<off_t>(size)) == 0) {
            ::lseek(h.fd, position, SEEK_SET);
        }
        return error;
    }
    return DosError::none;
}

DosResult<std::uint32_t> DosFileSystem::seek(int handle, std::int64_t offset, SeekFrom from) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return failure<std::uint32_t>(DosError::invalid_handle);
    }
    if (it->second.fd < 0) {
        return {0, DosError::none};
    }
    const int whence = from == SeekFrom::start     ? SEEK_SET
                       : from == SeekFrom::current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t position = ::lseek(it->second.fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        return failure<std::uint32_t>(DosError::invalid_function);
    }
    return {dos_size(static_cast<std::uint64_t>(position)), DosError::none};
}

DosError DosFileSystem::close(int handle) {
    const auto it = impl_->handles.find(handle);
    if (it == impl_->handles.end()) {
        return DosError::invalid_handle;
    }
    if (it->second.fd >= 0) {
        ::close(it->second.fd);
    }
    impl_->handles.erase(it);
    return DosError::none;
}

void DosFileSystem::close_all() {
    for (const auto& [number, handle] : impl_->handles) {
        if (handle.fd >= 0) {
            ::close(handle.fd);
        }
    }
    impl_->handles.clear();
}

bool DosFileSystem::handle_open(int handle) const {
    return impl_->handles.count(handle) != 0;
}

}  // namespace zv::pc
