#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

/// Answers a hard contact of the rigid body on its object with a push back, and a sound as loud as the blow.
class CollisionFeedbackBase : public Component, public ICollisionListener {
public:
    static void Describe(Schema<CollisionFeedbackBase>& schema);

    Event<const Collision&> Feedback;

protected:
    void DoFeedback(const Collision& collision, bool isHeld);

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }

    LayerMask _layerMask;
    float _impulseDetectionMin = 1;   ///< Newton seconds that a contact must exceed.
    float _feedbackMaxFrequency = 5;  ///< Per second.
    bool _forceFeedback = true;
    float _feedbackForcePower = 1;  ///< Share of the impulse that is pushed back.
    bool _soundFeedback = true;
    Asset<Sound> _hitSound;
    float _soundPower = 0.3f;  ///< Volume per newton second.

    Ref<IAudioService> _audioManager;
    float _lastHitTime = 0;
};

class CollisionFeedbackHand final : public CollisionFeedbackBase {
public:
    static void Describe(Schema<CollisionFeedbackHand>& schema);

private:
    void OnCollisionEnter(const Collision& collision) override { DoFeedback(collision, true); }
};

/// Is pushed back only while its main grip is held.
class CollisionFeedbackPickup final : public CollisionFeedbackBase {
public:
    static void Describe(Schema<CollisionFeedbackPickup>& schema);

private:
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace fernwick
