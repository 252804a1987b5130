/*
 * Gathers the JSON lists and the binary buffer of a glTF file and joins them into one GLB. Numbers
 * are appended to a shared buffer and described by a buffer view and an accessor, whose index
 * other entries can refer to. Finish puts the header and chunks round it all and leaves the object
 * unchanged.
 */
#include "bake/models/GlbFile.h"

namespace bake {
using engine::Data;
namespace {

enum ComponentType { UnsignedByte = 5121, UnsignedShort = 5123, UnsignedInt = 5125, Float = 5126 };

// Rounds up to a multiple of four, as GLB chunks require: 5 bytes become 8, and 8 stay 8.
void PadToWords(std::string& bytes, char filler) { bytes.resize((bytes.size() + 3) / 4 * 4, filler); }

// Lowest byte first, whatever the machine's own order.
std::string Word(size_t number) { return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)}; }

}  // namespace

int GlbFile::Add(const std::string& list, Data entry) { return int(_lists[list].Push(std::move(entry)).Size()) - 1; }

Data GlbFile::Accessor(std::span<const std::byte> bytes, int componentType, size_t count, int width, Use use) {
    Data view;
    // The offset must be read before the bytes are appended. The length leaves out the padding,
    // which only makes the next view start on a whole word.
    view.Set("buffer", 0).Set("byteOffset", _buffer.size()).Set("byteLength", bytes.size());
    if (use != Use::Other) view.Set("target", int(use));
    _buffer.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    PadToWords(_buffer, '\0');

    Data accessor;
    // `count` is in single numbers: 12 floats of width 3 make 4 elements.
    accessor.Set("bufferView", Add("bufferViews", view))
        .Set("componentType", componentType)
        .Set("count", count / width);
    return accessor.Set("type", width == 1 ? "SCALAR" : width == 16 ? "MAT4" : fmt::format("VEC{}", width));
}

int GlbFile::AddFloats(std::span<const float> values, int width, Use use, bool withRange) {
    Data accessor = Accessor(std::as_bytes(values), Float, values.size(), width, use);
    if (withRange) {
        Data lows, highs;
        for (int component = 0; component < width; ++component) {
            // Reads the first element unasked, so a range needs at least one.
            float low = values[component], high = low;
            for (size_t i = component; i < values.size(); i += width) {
                low = std::min(low, values[i]), high = std::max(high, values[i]);
            }
            lows.Push(double(low)), highs.Push(double(high));
        }
        accessor.Set("min", lows).Set("max", highs);
    }
    return Add("accessors", accessor);
}

int GlbFile::AddBytes(std::span<const uint8_t> values, int width) {
    return Add("accessors", Accessor(std::as_bytes(values), UnsignedByte, values.size(), width, Use::Vertices));
}

int GlbFile::AddIndices(std::span<const uint32_t> indices) {
    // 0xFFFF is not allowed as a 16-bit index in glTF, so shorts go up to 65534. The list must not
    // be empty, as max needs an element.
    if (std::ranges::max(indices) >= 0xFFFF) {
        return Add("accessors", Accessor(std::as_bytes(indices), UnsignedInt, indices.size(), 1, Use::Indices));
    }
    const std::vector<uint16_t> shorts(indices.begin(), indices.end());
    return Add("accessors", Accessor(std::as_bytes(std::span(shorts)), UnsignedShort, shorts.size(), 1, Use::Indices));
}

std::string GlbFile::Finish(int rootNode) const {
    Data root;
    root.Set("asset", Data().Set("version", "2.0").Set("generator", "Club Fernwick bake")).Set("scene", 0);
    root.Set("scenes", Data::Array({Data().Set("nodes", Data::Array({rootNode}))}));
    for (const auto& [name, list] : _lists) root.Set(name, list);
    if (!_buffer.empty()) root.Set("buffers", Data::Array({Data().Set("byteLength", _buffer.size())}));

    std::string json = root.ToString();
    PadToWords(json, ' ');
    std::string chunks = Word(json.size()) + "JSON" + json;
    // The explicit length keeps the zero byte that ends the chunk's type.
    if (!_buffer.empty()) chunks += Word(_buffer.size()) + std::string("BIN\0", 4) + _buffer;
    // The total includes the 12 bytes of the header itself.
    return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
}

}  // namespace bake
