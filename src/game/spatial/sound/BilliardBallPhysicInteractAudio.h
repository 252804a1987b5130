#pragma once

#include "game/spatial/sound/ContactAudio.h"

namespace fernwick {

/// A billiard ball's voice: a click against other balls and cues, knocks against anything else, and its roll.
class BilliardBallPhysicInteractAudio final : public ContactAudio {
public:
    static void Describe(Schema<BilliardBallPhysicInteractAudio>& schema);

    /// For the billiards game, which moves the balls itself. Speeds are in metres a second.
    void PlaySimulatedBallHit(float impactSpeed);
    void PlaySimulatedRailHit(float impactSpeed);

private:
    void Knock(const Collision& collision) override;

    void Click(float strength);
    void Bump(float strength);

    Asset<Sound> _defaultHardCollisionSound;
    Asset<Sound> _defaultSoftCollisionSound;
    Asset<Sound> _ballCollisionSound;
};

}  // namespace fernwick
