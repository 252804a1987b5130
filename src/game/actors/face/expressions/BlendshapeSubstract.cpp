/*
 * Keeps, for one channel, a value per writer and the largest of them, and names the fields of a
 * damping rule for the schema.
 */
#include "game/actors/face/expressions/BlendshapeSubstract.h"

#include <algorithm>

namespace fernwick {

void BlendshapeSubstract::Describe(Schema<BlendshapeSubstract>& schema) {
    schema.Field("minuend", &BlendshapeSubstract::Minuend)
        .Field("subtrahend", &BlendshapeSubstract::Subtrahend)
        .Field("multiplier", &BlendshapeSubstract::Multiplier);
}

void InfluenceData::Set(int influencer, float value) {
    const auto found = std::ranges::find(_influencers, influencer, &std::pair<int, float>::first);
    if (found == _influencers.end()) {
        _influencers.emplace_back(influencer, value);
    } else if (found->second != value) {
        found->second = value;
    }
    // Starts from 0 because the writer that just lowered its value may have held the maximum: with
    // 0.8 and 0.5, setting the first to 0.2 gives 0.5.
    _maxValue = 0;
    for (const auto& [id, each] : _influencers) _maxValue = std::max(_maxValue, each);
}

float InfluenceData::Get(int influencer) const {
    const auto found = std::ranges::find(_influencers, influencer, &std::pair<int, float>::first);
    return found == _influencers.end() ? 0 : found->second;
}

}  // namespace fernwick
