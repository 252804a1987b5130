#pragma once

#include "bake/clips/Controls.h"

namespace bake::clips {

/// A walk or run, laid over whatever else the clip does. The root moves at an even pace and each foot stays exactly
/// where it lands. The left foot lands at the start of a cycle, so that any two gaits blend.
struct Gait {
    float speed = 1.5f;      ///< Metres a second.
    float stride = 1.1f;     ///< Metres covered in one cycle of two steps.
    float cycles = 1;        ///< How many cycles the clip holds.
    float direction = 0;     ///< Degrees to the right of ahead.
    float facing = 0;        ///< Degrees by which the hips and feet turn right, for going sideways.
    float stance = 0.56f;    ///< Share of a cycle that a foot is down. Below 0.5 it is a run.
    float lift = 0.05f;      ///< Height of a step.
    float liftPeak = 0.4f;   ///< How far through the step the foot is highest: early trails the heel, late marches.
    float heelStrike = 20;   ///< Degrees that the toes are up on landing.
    float toeOff = 38;       ///< Degrees that the heel is up on leaving.
    float swingOut = 0;      ///< Metres that a foot swings outwards on its way.
    float crouch = 0.025f;   ///< Metres that the hips are lowered on average.
    float bounce = 0.018f;   ///< Metres that the hips rise over the planted foot; negative, they sink there.
    float sway = 0.018f;     ///< Metres that the hips shift over the planted foot.
    float hipTurn = 8;       ///< Degrees that the hips turn with the legs.
    float hipDrop = 4;       ///< Degrees that the free hip drops.
    float shoulderTurn = 8;  ///< Degrees that the chest turns the other way.
    float rock = 1;          ///< Degrees that the chest leans over the planted foot.
    float nod = 2;           ///< Degrees that the back and head give at each step.
    float armSwing = 28;     ///< Degrees that the arms swing forward and back.
    float elbowSwing = 14;   ///< Degrees that the elbows close on the way forward.
    float limp = 0;          ///< 0..1: how sore the right leg is.

    float Duration() const { return cycles * stride / speed; }

    /// `progress` runs from 0 to 1 over the clip.
    void AddTo(Controls& pose, float progress) const;

private:
    void AddLeg(Controls& pose, Side side, float cycle) const;
    void AddTorso(Controls& pose, float cycle) const;
};

}  // namespace bake::clips
