#pragma once

#include "engine/base/Color.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// A palette to draw a body's colour from. It must hold at least one.
class SkinColorData final : public Record {
public:
    static void Describe(Schema<SkinColorData>& schema);

    std::vector<Color> _colors;
};

}  // namespace fernwick
