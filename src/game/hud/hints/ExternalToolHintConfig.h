#pragma once

#include "game/core/records/Record.h"

namespace fernwick {

/// How near the player must come for a thing that waits for a tool or a part to be marked by itself, and how near
/// for its marker to count as reached.
class ExternalToolHintConfig final : public Record {
public:
    static void Describe(Schema<ExternalToolHintConfig>& schema);

    float HintDistance = 0;      ///< Metres from the camera.
    float ApproachDistance = 0;  ///< Metres.
};

}  // namespace fernwick
