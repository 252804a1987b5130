#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

class BowArrow;
class IAudioService;
class PickupPooling;
class PlayerCamera;

/// A bow: held, it has an arrow on its string. Holding the trigger draws the string back over a second; letting go
/// looses the arrow at whatever is in the middle of the view, the harder the further it was drawn. A second after a
/// shot the next arrow is on.
class Bow final : public Component {
public:
    static void Describe(Schema<Bow>& schema);

    bool CanShoot() const { return bool(_setupedArrow); }
    float CurrentForce() const { return _currentForce; }
    BowArrow* SetupedArrow() const { return _setupedArrow.Get(); }

    /// An arrow on the string from the pool, unless one is on already.
    void SpawnArrow();
    /// The same at once, whatever spawn was waiting.
    void ForceSpawnArrow();
    void BeginCharge();
    void ReleaseShot();
    /// Let go of: the arrow on it falls loose, and no new one comes.
    void DropArrow();

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    Routine Charge();
    Routine SpawnAfterDelay();
    void ScaleString() const;
    Vec3 ShotDirection() const;
    void OnFlightStart(BowArrow& arrow);
    void Forget();

    Ref<SceneObject> _centerBody;
    Ref<SceneObject> _scaleBone;
    Ref<SceneObject> _scaleBoneFrom;
    Ref<SceneObject> _scaleBoneTo;
    PickupTypes bowArrowType;
    float _spawnNewArrowDelay = 1;  ///< Seconds from a shot to the next arrow.
    Asset<Sound> _tensionReadySound;
    Asset<Sound> _shotSound;
    float _chargeDuration = 1;  ///< Seconds to a full draw.
    LayerMask _aimMask = LayerMask::Everything;
    float _aimRange = 100;

    Ref<PickupPooling> _pickupPooling;
    Ref<IAudioService> _audioManager;
    Ref<PlayerCamera> _playerCamera;

    Ref<BowArrow> _setupedArrow;
    bool _isCharging = false;
    float _currentForce = 0;
    bool _tensionSoundPlayed = false;
    RoutineHandle _charge;
    RoutineHandle _spawn;
};

}  // namespace fernwick
