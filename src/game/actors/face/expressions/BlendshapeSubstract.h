#pragma once

#include "game/actors/face/expressions/FaceBlendshapes.h"
#include "game/core/Game.h"
#include "game/core/enums/ScriptableEnum.h"

namespace fernwick {

/// While `Subtrahend` is on, the channels of `Minuend` show less: fully on, they are multiplied by `Multiplier`.
struct BlendshapeSubstract {
    static void Describe(Schema<BlendshapeSubstract>& schema);

    TypeMask<FaceBlendshapes> Minuend;
    FaceBlendshapes Subtrahend = FaceBlendshapes::None;
    float Multiplier = 1;
};

/// What every writer has asked of one channel. Each writer keeps one value, and the channel shows the largest.
class InfluenceData {
public:
    InfluenceData() { _influencers.reserve(4); }

    /// Records the writer's value and finds the largest again.
    void Set(int influencer, float value);
    /// 0 for a writer that never wrote.
    float Get(int influencer) const;
    /// Never below 0; 0 while nobody has written.
    float MaxValue() const { return _maxValue; }

private:
    std::vector<std::pair<int, float>> _influencers;
    float _maxValue = 0;
};

}  // namespace fernwick
