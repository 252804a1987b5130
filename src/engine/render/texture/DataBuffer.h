#pragma once

#include <span>

#include "engine/render/texture/Texture.h"

namespace engine {

/// An array of records that shaders can index, as long as it needs to be. Bind it like any texture, and read it with
/// the functions of shaders/include/data_buffer.glsl.
class DataBuffer final : public Texture {
public:
    DataBuffer();

    template <class Record>
    void SetData(std::span<const Record> records) {
        static_assert(sizeof(Record) % TexelSize == 0, "shaders read records in steps of four words");
        SetBytes(std::as_bytes(records));
    }

private:
    static constexpr int TexelSize = 16;

    void SetBytes(std::span<const std::byte> bytes);
};

}  // namespace engine
