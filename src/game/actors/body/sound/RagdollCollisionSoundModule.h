#pragma once

#include "engine/physics/Collision.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class HitReciever;
class IAudioService;
class Sound;

/// Thuds when a guest's body strikes the club hard enough: a fall, a throw, a limb flung against a table.
class RagdollCollisionSoundModule final : public ActorModule {
public:
    static void Describe(Schema<RagdollCollisionSoundModule>& schema);

    void InitializeModule() override {}
    void OnCollide(const Collision& collision);

private:
    void Inject(Container& services) override;
    void OnEnable() override;

    std::vector<Ref<HitReciever>> _hits;  ///< The bones whose contacts it hears.
    float _minTimeBetweenSounds = 0.1f;   ///< Seconds.
    float _soundDetectThreshold = 0;      ///< Newton seconds of the blow below which it stays quiet.
    float _soundVolumeMultiplier = 1;     ///< Volume for each newton second.
    Asset<Sound> _fallSound;
    LayerMask _soundMask;  ///< What a body must strike to be heard.

    Ref<IAudioService> _audioManager;
    float _lastTimePlayed = -std::numeric_limits<float>::max();
};

}  // namespace fernwick
