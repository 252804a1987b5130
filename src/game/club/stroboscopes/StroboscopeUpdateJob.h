#pragma once

#include "game/club/stroboscopes/Stroboscope.h"

namespace fernwick {

/// One fixture as the workers know it: a copy of its settings, its clocks, and what there is to draw. An instance's
/// `data.x` is 1 while its beam is lit and 0 while it is dark.
struct NativeStroboscope {
    static constexpr DrawInstance Unseen{.transform = Mat4(0), .color = Color::Clear};

    StroboscopeSettings settings;
    Mat4 mount;  ///< From the head's parent to the world, with the head's own offset.
    Vec3 headScale = Vector::One;

    float lifeTime = 0;
    float colorTime = 0;
    float rotateTime = 0;
    float currentAlphaSwitchTime = 0;
    bool alphaSwitchState = false;  ///< True while A is the lit beam.

    Quat headRotation;
    std::array<DrawInstance, Stroboscope::BeamCount> lines{Unseen, Unseen};
    std::array<DrawInstance, Stroboscope::BeamCount> shadows{Unseen, Unseen};
};

/// Swings and flashes each fixture, and finds where its beams land.
struct StroboscopeUpdateJob {
    /// A level rectangle along the world's axes. Its edges belong to it.
    struct Surface {
        Vec3 center;
        Vec2 size;

        std::optional<Vec3> Hit(Vec3 origin, Vec3 direction) const;
    };
    /// Relative to the head, and the same for every fixture.
    struct Beam {
        Mat4 localTransform;
        Vec3 raycastOrigin;
        Vec3 raycastDirection = Vector::Forward;
    };

    std::span<NativeStroboscope> stroboscopes;
    std::array<Beam, Stroboscope::BeamCount> beams;
    Surface dancePad;
    Surface floor;
    float shadowSize = 1;
    float deltaTime = 0;

    void Run(int index) const;

private:
    void Swing(NativeStroboscope& fixture) const;
    void Flash(NativeStroboscope& fixture) const;
    void PlaceBeams(NativeStroboscope& fixture) const;
};

}  // namespace fernwick
