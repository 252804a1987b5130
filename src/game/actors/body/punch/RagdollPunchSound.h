#pragma once

#include "game/core/Game.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class HitTrackingModule;
class IAudioService;
class Sound;

/// A punch's smack where the blow lands, the louder the harder it was.
class RagdollPunchSound final : public Component {
public:
    static void Describe(Schema<RagdollPunchSound>& schema);

    /// From silent at the hit's own trigger to full at the largest impulse.
    static float VolumeOf(const HitParam& hit, float maxImpulse);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnHitFeedback(const HitParam& hitParams);

    Asset<Sound> _sound;
    float _maxImpulse = 10;  ///< Newton seconds of a blow heard at full volume.

    Ref<IAudioService> _audioManager;
    Ref<HitTrackingModule> _hitTrackingModule;
};

}  // namespace fernwick
