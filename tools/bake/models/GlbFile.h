#pragma once

#include <map>
#include <span>

#include "engine/assets/Data.h"

namespace bake {

/// The bytes of a binary glTF file, put together list by list.
class GlbFile {
public:
    enum class Use { Other = 0, Vertices = 34962, Indices = 34963 };

    /// Appends to one of the file's lists, such as "nodes", and gives the entry's index.
    int Add(const std::string& list, engine::Data entry);

    /// These give the index of an accessor of `width` numbers to an element.
    int AddFloats(std::span<const float> values, int width, Use use, bool withRange = false);
    int AddBytes(std::span<const uint8_t> values, int width);
    int AddIndices(std::span<const uint32_t> indices);

    std::string Finish(int rootNode) const;

private:
    engine::Data Accessor(std::span<const std::byte> bytes, int componentType, size_t count, int width, Use use);

    std::map<std::string, engine::Data> _lists;
    std::string _buffer;
};

}  // namespace bake
