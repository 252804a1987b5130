#pragma once

#include "engine/scene/services/Container.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

class ArticulateActivator;
class PhysicVelocityHistory;

/// A toilet's lid: it knocks once each time it comes down on the seat or back against the cistern, as loud as it was
/// swinging.
class ToiletCapAudio final : public Component {
public:
    static void Describe(Schema<ToiletCapAudio>& schema);

    void OnProgressChanged(float progress);

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void OnEnable() override;

    Asset<Sound> _collisionSound;

    Ref<IAudioService> _audioManager;
    Ref<PhysicVelocityHistory> _physicVelocityHistory;
    Ref<ArticulateActivator> _articulateActivator;
    bool _isCapped = true;  ///< The lid rests at one of its stops.
};

}  // namespace fernwick
