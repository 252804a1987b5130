#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The cue shown behind the cue ball while the billiards game aims: it lies along the aim, draws back as the shot
/// charges and lunges through the ball when the shot goes.
class BilliardCueVisual final : public Component {
public:
    static void Describe(Schema<BilliardCueVisual>& schema);

    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    /// Lays the cue along the aim with its tip `distance` short of the ball.
    void ApplyAt(Vec3 ballPosition, Vec3 aimDirection, float distance);
    void UpdateAim(Vec3 ballPosition, Vec3 aimDirection, float chargeNormalized);
    Routine PlayShotAnimation(Vec3 ballPosition, Vec3 aimDirection, float chargeNormalized);

    bool IsAnimating = false;

private:
    Ref<SceneObject> _tip;
    float _tipGap = 0.05f;            ///< Metres between tip and ball at no charge.
    float _pullBackDistance = 0.35f;  ///< Further back at full charge.
    float _lungeOvershoot = 0.05f;    ///< How far past the ball the stroke ends.
    float _lungeDuration = 0.1f;      ///< Seconds of the stroke.
    Vec3 _positionOffset{0};          ///< In the cue's turned frame.
    Vec3 _rotationOffset{0};          ///< Degrees.
};

}  // namespace fernwick
