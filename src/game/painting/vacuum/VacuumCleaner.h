#pragma once

#include <array>

#include "engine/base/Curve.h"
#include "engine/physics/Physics.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"

namespace fernwick {

class PersistentUpdateService;
class Pickup;
class PickupTriggerHandImpulse;
class PlayerCamera;
class VacuumableObject;

/// The suction of a hand vacuum. While it runs, every loose pickup in a thick ray from the eye flies to the nozzle
/// and weighs next to nothing; what is vacuumable is swallowed once it gets there, and the rest just sticks.
class VacuumCleaner final : public Component {
public:
    static void Describe(Schema<VacuumCleaner>& schema);

    static constexpr int MaxHits = 16;

    void StartVacuum() { _active = true; }
    void StopVacuum() { _active = false; }
    /// Swallowed things that have come back can be pulled again.
    void OnResetVacuumable(VacuumableObject& vacuumable);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void FixedUpdateStep(float);
    void Attract();
    void Pull(Pickup& pickup);
    void Swallow();
    void UpdateMasses();
    void RestoreMass(Pickup& pickup);
    bool IsSwallowing(const Pickup& pickup) const;

    Ref<SceneObject> _suckPoint;
    Asset<Sound> _suckSound;
    float _detectRadius = 0.3f;          ///< Metres, of the sweep.
    float _detectDistance = 5;           ///< Metres, of the sweep.
    LayerMask _hitLayer;                 ///< What the sweep can find.
    float _hitForce = 0;                 ///< Metres per second at which things fly to the nozzle.
    float _distanceToPenetrait = 0.03f;  ///< Metres from the nozzle at which a thing is swallowed.
    float _penetraitDuration = 0.3f;     ///< Seconds that swallowing takes.
    Curve _penetraitCurve = Curve::Linear(0, 0, 1, 1);

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<PlayerCamera> _playerCamera;

    Ref<Pickup> _pickup;
    Ref<PickupTriggerHandImpulse> _pickupTriggerHandImpulse;
    UpdateHandle _fixedUpdateHandle{this};
    std::array<RaycastHit, MaxHits> _hits;
    std::vector<Ref<Pickup>> _vacuumList;        ///< Pulled in the last step.
    std::vector<Ref<Pickup>> _staticVacuumList;  ///< Pulled, and made light for it.
    std::vector<Ref<Pickup>> _penetraitList;     ///< Being or having been swallowed.
    bool _active = false;
};

}  // namespace fernwick
