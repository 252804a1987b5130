#include "engine/render/texture/DataBuffer.h"

#include <cstring>

namespace engine {
namespace {

/// Texels to a row; data_buffer.glsl counts on the same number.
constexpr int RowLength = 256;

}  // namespace

DataBuffer::DataBuffer()
    : Texture(TextureKind::Flat, TextureFormat::Words, RowLength, 1, 1,
              {TextureFilter::Point, TextureWrap::Clamp, false}) {
    EditWords(RowLength, 1);
}

void DataBuffer::SetBytes(std::span<const std::byte> bytes) {
    if (bytes.empty()) return;
    const int rowsNeeded = static_cast<int>((bytes.size() / TexelSize + RowLength - 1) / RowLength);
    std::memcpy(EditWords(RowLength, Max(rowsNeeded, Height())).bytes.data(), bytes.data(), bytes.size());
}

}  // namespace engine
