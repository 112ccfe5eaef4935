/*
 * Unpacks a gzip stream in memory with zlib, block by block through a 16 KB buffer. Inflater owns
 * the zlib state, so it is released when an error is thrown as well. The limit is checked after
 * each block, which stops a small input from growing without bound.
 */
#include "pc/picture/gunzip.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <stdexcept>

namespace zv::pc {

namespace {

class Inflater {
  public:
    Inflater() {
        // 16 + the largest window: a gzip header and trailer, nothing else.
        if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) {
            throw std::runtime_error("cannot start unpacking");
        }
    }
    ~Inflater() { inflateEnd(&stream_); }
    // zlib's internal state belongs to one z_stream; a copy would release it twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    z_stream& stream() { return stream_; }

  private:
    z_stream stream_{};
};

}  // namespace

bool is_gzip(std::string_view bytes) {
    return bytes.starts_with("\x1F\x8B");
}

std::string gunzip(std::string_view packed, std::size_t limit) {
    // avail_in is a uInt, so a longer size would be cut off in the cast below.
    if (packed.size() > std::numeric_limits<uInt>::max()) {
        throw std::runtime_error("too big to unpack");
    }
    Inflater inflater;
    z_stream& stream = inflater.stream();
    // next_in may be declared without const, but inflate() only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string unpacked;
    std::array<char, 16384> buffer;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = buffer.size();
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            // Z_BUF_ERROR: the input ran out before the stream's end.
            throw std::runtime_error(result == Z_BUF_ERROR ? "the gzip data is cut short"
                                                           : "not valid gzip data");
        }
        // avail_out is the room left over: 16000 means that 384 bytes were written.
        unpacked.append(buffer.data(), buffer.size() - stream.avail_out);
        if (unpacked.size() > limit) {
            throw std::runtime_error("unpacks to more than " + std::to_string(limit) + " bytes");
        }
        if (result == Z_STREAM_END) {
            return unpacked;
        }
    }
}

}  // namespace zv::pc
