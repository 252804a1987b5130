#pragma once

#include "game/core/Game.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class HitTrackingModule;
class ObjectPooler;
class ParticlesPool;

/// A short flash of light wherever a blow lands on the guest.
class RagdollPunchFX final : public Component {
public:
    static void Describe(Schema<RagdollPunchFX>& schema) { schema.NoSettings(); }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnHitFeedback(const HitParam& hitParams);

    Ref<ObjectPooler> _objectPooler;
    Ref<HitTrackingModule> _hitTrackingModule;
    Ref<ParticlesPool> punchLightFxPool;  ///< Fetched with the first blow.
};

}  // namespace fernwick
