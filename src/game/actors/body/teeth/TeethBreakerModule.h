#pragma once

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Prefab.h"
#include "game/actors/framework/ActorModule.h"
#include "game/player/damage/HitParam.h"

namespace engine {
class Collider;
}  // namespace engine

namespace fernwick {

class BodyReferencesModule;
class IAudioService;
class Sound;

/// One of a guest's teeth: a small collider that marks where it sits, the mesh that shows it, and where a knocked-out
/// tooth starts its flight.
struct Tooth {
    static void Describe(Schema<Tooth>& schema);

    Ref<engine::Collider> Collider;
    Ref<engine::MeshRenderer> MeshRenderer;
    Ref<SceneObject> SpawnPoint;
};

/// A guest's breakable teeth. A hard blow to the face knocks out the tooth nearest to it, and any others right where
/// it lands; they fly out of the mouth with a crack and rattle to the floor. A blow on the back or the top of the head
/// leaves them alone.
class TeethBreakerModule final : public ActorModule {
public:
    static void Describe(Schema<TeethBreakerModule>& schema);

    void InitializeModule() override {}
    void OnHit(const HitParam& hit);
    void BreakNearestTeeth(Vec3 point, Vec3 impulse);
    void BreakTooth(Tooth& tooth, Vec3 impulse);
    void BreakAllTeeth(Vec3 point, Vec3 impulse);
    /// Puts each tooth's collider where its loose tooth would start, for a head whose model has changed.
    void UpdateForNewModel();
    /// Without a list of teeth, every collider below is one, shown by the mesh beside it.
    void ValidateTeeth();

    std::span<const Tooth> Teeth() const { return _teeth; }
    int TeethLeft() const;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static bool IsInPlace(const Tooth& tooth);
    static Vec3 CentreOf(const Tooth& tooth);
    bool IsAtTheMouth(Vec3 point) const;

    std::vector<Tooth> _teeth;
    float _breakDistance = 0.05f;          ///< Metres from the blow within which every tooth goes.
    float _breakTotalDistance = 0.2f;      ///< Metres from the mouth that a blow must land to reach the teeth.
    float _breakImpulse = 2;               ///< The weakest blow, in newton seconds, that knocks a tooth out.
    float _toothImpulseMultiplier = 0.1f;  ///< Of the blow, into the loose tooth's speed, metres a second.
    float _spitForce = 0.4f;               ///< Metres a second out of the mouth.
    Ref<SceneObject> _spitForward;         ///< The middle of the mouth, facing the way teeth fly.
    Asset<Prefab> _toothBreaked;           ///< The loose tooth.
    Asset<Sound> _breakSound;
    float _maxSpin = 25;   ///< Radians a second that a loose tooth may tumble at, about any axis.
    float _spread = 0.5f;  ///< Metres a second, at most, that teeth knocked out together fly apart by.

    Ref<BodyReferencesModule> _bodyReferences;
    Ref<IAudioService> _audio;

    float _breakDistanceSqr = 0;
    float _breakTotalDistanceSqr = 0;
};

}  // namespace fernwick
