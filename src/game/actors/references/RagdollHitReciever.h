#pragma once

#include "game/core/Game.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class HitRecieverBase;

/// Gathers the hits of one region of a guest's body (head, body, imposter), and lets through only those that do
/// not follow the last too closely.
class RagdollHitReciever final : public Component {
public:
    static void Describe(Schema<RagdollHitReciever>& schema);

    Event<const HitParam&> OnHit;

    void Hit(const HitParam& hit);

private:
    void Start() override;
    void OnDestroy() override;

    std::vector<Ref<HitRecieverBase>> _hits;
    float _minPeriod = 0.2f;  ///< Seconds between two hits that count, unless a hit ignores it.

    float _lastHitTime = -std::numeric_limits<float>::max();
};

}  // namespace fernwick
