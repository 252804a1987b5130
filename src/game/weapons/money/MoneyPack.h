#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/routines/Routine.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class ActorsContainer;
class PersistentUpdateService;
class PickupPooling;
class PlayerCamera;

/// A wad of banknotes. Held on use, it tosses one bill after another where the crosshair is; lying about, a brush
/// across it flicks a bill off. Guests near a bill's path who face the wad cheer at the money.
class MoneyPack final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<MoneyPack>& schema);

    /// Each bill let go, also one the pool had none left for.
    Event<> OnMoneySlide;

    void StartTossing();
    void StopTossing();

    /// The effects of a guest's toss: one bill this way, a shower at once, or a shower a moment later.
    void PlaySingleFx(Vec3 direction);
    void PlayMultiFx(Vec3 direction);
    void PlayDelayedMultiFx(Vec3 direction);

    /// Where a toss from this point goes: towards what the crosshair is on, or along its ray.
    Vec3 AimDirection(const SceneObject& origin) const;
    /// Tells the guests near a bill that leaves `origin` this way.
    void NotifyActors(Vec3 origin, Vec3 direction);

private:
    void Inject(Container& services) override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    bool CanSpawn(const Collision& collision) const;
    void SpawnMoney(const SceneObject& spawnPoint, Vec3 launch);
    Routine Tossing();
    Routine Flick(Ref<SceneObject> spawnPoint, Vec3 launch);

    Ref<engine::ParticleSystem> _moneyDropFx;
    Ref<engine::ParticleSystem> _multiMoneyDropFx;
    Ref<engine::ParticleSystem> _multDelayedMoneyDropFx;
    LayerMask _spawnMoneyMask;  ///< What can flick a bill off by brushing across the wad.
    PickupTypes _moneySingleType;
    float _spawnSingleMoneyForceMul = 1;     ///< Of every bill's launch.
    Ref<SceneObject> _visualPoint;           ///< Not used.
    float _minDeltaMagnitude = 0.03f;        ///< Square metres: the squared length that a brush must pass.
    float _npcDetectionRadius = 2;           ///< Metres on the floor from a bill's origin to a guest who cheers.
    float _npcDetectionDotThreshold = 0.3f;  ///< Cosine: how squarely the bill goes at the guest, and it faces the wad.
    Ref<SceneObject> _topMoneySpawnPoint;    ///< On the top face; tosses leave from here too.
    Ref<SceneObject> _bottomMoneySpawnPoint;
    float _tossInterval = 0.3f;  ///< Seconds between two tossed bills.
    LayerMask _aimMask = LayerMask::Everything;
    float _aimRange = 100;  ///< Metres.
    float _tossDelay = 0;   ///< Seconds before the first bill of a use.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<PickupPooling> _pickupPooling;
    Ref<ActorsContainer> _actorsContainer;
    Ref<PlayerCamera> _playerCamera;

    RoutineHandle _tossRoutine;
    RoutineHandle _dragFxCor;
    Vec3 _dragStartPos{};
};

/// The money pack's button: held, it tosses.
class MoneyPackAdapter final : public GadgetTriggerOf<MoneyPack, &MoneyPack::StartTossing, &MoneyPack::StopTossing> {
public:
    static void Describe(Schema<MoneyPackAdapter>& schema);
};

}  // namespace fernwick
