#pragma once

#include <vector>

#include "game/core/Game.h"

namespace fernwick {

/// One fingertip of the coin hand: it swings on a half circle as the coin walks over the fingers, bending its finger
/// as it rises.
class RotateAroundPoint final : public Component {
public:
    static void Describe(Schema<RotateAroundPoint>& schema);

    float Step() const { return step; }
    void SetAngle(float value) { angle = value; }
    /// Keeps the finger bone's pose as it is now as its rest.
    void SaveFingerRot();

private:
    void Awake() override;
    void Update() override;

    Ref<SceneObject> point;  ///< Only whether it is set counts.
    float radius = 5;        ///< Of the half circle, in the parent's units.
    float speed = 1;         ///< Angle a second, while `changeAngle` is set.
    bool changeAngle = true;
    Vec2 updateLimits;            ///< The angles at which the swing begins and ends.
    Ref<SceneObject> fingerRoot;  ///< The bone that the swing bends.
    float fingerAngleOffset = 5;  ///< Degrees of the largest bend.
    bool inverse = false;         ///< Faces out from the circle's middle rather than into it.

    float step = 0;
    Quat defultFingerRot;
    float angle = 0;
};

/// A hand that walks a coin over its knuckles: the fingertips rise in turn as `flip` runs, and the coin glides to the
/// last one that is on its way up.
class CoinFlip final : public Component {
public:
    static void Describe(Schema<CoinFlip>& schema);

    int RealIndex() const;
    void ResetPos() { moveIndex = 0; }
    void SetFlip(float value) { flip = value; }

private:
    void Update() override;

    std::vector<Ref<SceneObject>> movePoints;
    std::vector<Ref<RotateAroundPoint>> rotateAroundPoints;
    Ref<SceneObject> coinTransform;
    float moveSpeed = 1;  ///< Share of the way to the fingertip covered in a second.
    float changeIndexThreshold = 0.001f;
    float flip = 0;  ///< Driven by the hand's animation.
    int moveIndex = 0;
};

}  // namespace fernwick
