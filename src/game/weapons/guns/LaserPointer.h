#pragma once

#include "engine/physics/Query.h"
#include "engine/ui/draw/Sprite.h"
#include "game/core/sound/Sound.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/player/items/IItem.h"

namespace engine {
class LineRenderer;
}

namespace fernwick {

class Actor;
class EyeTarget;
class IAudioService;
class ILaserPointerFollower;
class PlayerCamera;
class StateMachineModule;

/// A toy: while the button is held it throws a red dot where the crosshair is, bouncing once off the aquarium's
/// glass. A guest it touches chases the dot, staring at it, as long as the dot keeps coming.
class LaserPointer final : public Component {
public:
    static void Describe(Schema<LaserPointer>& schema);

    /// One guest that the beam has touched.
    struct LaserTarget {
        Ref<fernwick::Actor> actor;
        Ref<StateMachineModule> stateMachineModule;
        ILaserPointerFollower* followState = nullptr;
        bool isProcessing = false;
    };

    void OnPressed() { _active = true; }
    void OnUnpressed() { _active = false; }

    bool IsShown() const { return _isActive; }
    const SceneObject& DotObject() const;
    std::span<const LaserTarget> TaggedActors() const { return _taggedActors; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Update() override;
    void Hide();
    void ParkDot();
    void Bounce(Vec3 start, Vec3 direction, float length);
    void TagIn(const RaycastHit& hit);
    void Tag(fernwick::Actor& actor);
    void DriveTagged();
    void SetBeam(std::span<const Vec3> points);

    Asset<Sound> _clickSound;
    Ref<SceneObject> _hitParticle;
    Ref<SceneObject> _hitReflectVFX;
    Ref<LineRenderer> _rayLine;
    Ref<SceneObject> _firePoint;
    float _detectDistance = 20;  ///< Metres, the bounce included.
    LayerMask _detectLayer;
    Ref<EyeTarget> _laserPoint;

    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    bool _active = false;
    bool _isActive = false;
    std::vector<LaserTarget> _taggedActors;
    std::vector<Vec3> _beamPoints;
};

/// The pointer's button: the dot shows while it is held.
class LaserPointerAdapter final
    : public GadgetTriggerOf<LaserPointer, &LaserPointer::OnPressed, &LaserPointer::OnUnpressed> {
public:
    static void Describe(Schema<LaserPointerAdapter>& schema);
};

}  // namespace fernwick
