#pragma once

#include "engine/base/Color.h"
#include "game/core/records/Record.h"

namespace fernwick {

/// The colours that irises may have.
class EyesColorData final : public Record {
public:
    static void Describe(Schema<EyesColorData>& schema);

    const std::vector<Color>& Colors() const { return _colors; }

private:
    std::vector<Color> _colors;
};

}  // namespace fernwick
