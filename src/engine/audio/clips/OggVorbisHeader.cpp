#include "engine/audio/clips/OggVorbisHeader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// An Ogg page starts with "OggS", a version, a flags byte, the granule position (for Vorbis, the frames decoded by
// the end of the page), the stream's serial number, the page's number, a checksum, and its table of segment sizes.
constexpr std::string_view Capture = "OggS";
constexpr size_t GranuleAt = 6;
constexpr size_t SerialAt = 14;
constexpr size_t SegmentCountAt = 26;
constexpr size_t PageHeaderSize = 27;
constexpr uint8_t LastPageFlag = 0x04;
/// A page holds at most 255 segments of 255 bytes.
constexpr size_t LongestPage = PageHeaderSize + 255 + 255 * 255;

template <class Integer>
Integer ReadLittleEndian(const uint8_t* bytes) {
    Integer value = 0;
    for (size_t i = sizeof(Integer); i-- > 0;) value = Integer(value << 8) | Integer(bytes[i]);
    return value;
}

bool IsPageAt(std::span<const uint8_t> bytes, size_t at) {
    return at + PageHeaderSize <= bytes.size() && std::memcmp(&bytes[at], Capture.data(), Capture.size()) == 0 &&
           bytes[at + 4] == 0;
}

/// The page's whole length, or 0 when the bytes end before it does.
size_t PageLength(std::span<const uint8_t> bytes, size_t at) {
    const size_t segments = bytes[at + SegmentCountAt];
    if (at + PageHeaderSize + segments > bytes.size()) return 0;
    size_t length = PageHeaderSize + segments;
    for (size_t i = 0; i < segments; ++i) length += bytes[at + PageHeaderSize + i];
    return at + length <= bytes.size() ? length : 0;
}

std::vector<uint8_t> ReadAt(std::ifstream& in, std::streamoff from, size_t count) {
    std::vector<uint8_t> bytes(count);
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

}  // namespace

std::optional<OggVorbisHeader> OggVorbisHeader::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();

    // The first page holds only the identification header: "\x01vorbis", the version, channels and sample rate.
    constexpr std::string_view Identification = "\x01vorbis";
    const std::vector<uint8_t> first = ReadAt(in, 0, PageHeaderSize + 1 + 30);
    if (!IsPageAt(first, 0) || first[SegmentCountAt] != 1) return std::nullopt;
    const uint8_t* packet = &first[PageHeaderSize + 1];
    if (first.size() < PageHeaderSize + 1 + 16 ||
        std::memcmp(packet, Identification.data(), Identification.size()) != 0 ||
        ReadLittleEndian<uint32_t>(packet + 7) != 0) {
        return std::nullopt;
    }
    OggVorbisHeader header;
    header.channels = packet[11];
    header.sampleRate = int(ReadLittleEndian<uint32_t>(packet + 12));
    const uint32_t serial = ReadLittleEndian<uint32_t>(&first[SerialAt]);

    // The last page that ends the stream, found from the end: its granule position is the length in frames.
    const std::streamoff tailStart = std::max<std::streamoff>(0, size - std::streamoff(LongestPage));
    const std::vector<uint8_t> tail = ReadAt(in, tailStart, size_t(size - tailStart));
    for (size_t at = tail.size() < PageHeaderSize ? 0 : tail.size() - PageHeaderSize + 1; at-- > 0;) {
        if (!IsPageAt(tail, at) || at + PageLength(tail, at) != tail.size()) continue;
        if ((tail[at + 5] & LastPageFlag) == 0 || ReadLittleEndian<uint32_t>(&tail[at + SerialAt]) != serial) break;
        header.frames = ReadLittleEndian<int64_t>(&tail[at + GranuleAt]);
        break;
    }
    if (header.channels < 1 || header.channels > 2 || header.sampleRate <= 0 || header.frames <= 0) return std::nullopt;
    return header;
}

}  // namespace engine
