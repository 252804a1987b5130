#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// A tear drop: it falls, hands its speed and its seed to its material, and after a while dissolves and switches
/// itself off. Drops are used over and over.
class Tear final : public Component {
public:
    static void Describe(Schema<Tear>& schema);

    RigidBody& Rigidbody() const { return *_rigidbody; }
    float DissolveDelay() const { return _dissolveDelay; }
    void SetDissolveDelay(float seconds) { _dissolveDelay = seconds; }
    float DissolveDuration() const { return _dissolveDuration; }
    float Seed() const { return _seed; }
    void SetSeed(float seed) { _seed = seed; }
    bool IsDissolving() const { return _isDissolving; }

    /// Ready for a new fall, from whole: it dissolves `DissolveDelay` seconds from now. It leaves what holds it for
    /// the fall, and goes back there when it has dissolved.
    void Prepare();
    /// Fades it out over `time` seconds and switches it off. Nothing while it is already dissolving.
    void Dissolve(float time);
    /// Gives each of its renderers copies of their materials, once. The ring does it as it makes its drops, so that a
    /// drop's first fall, which comes while a guest cries, takes nothing from the heap for them.
    void OwnMaterials();

private:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    Routine Dissolver(float time);
    void SetDissolve(float value) const;

    Ref<RigidBody> _rigidbody;
    float _dissolveDelay = 7;        ///< Seconds from `Prepare` to dissolving.
    float _dissolveDuration = 0.5f;  ///< Seconds.
    std::vector<Ref<MeshRenderer>> _meshRenderers;
    Ref<Collider> _collider;
    float _seed = 0;

    bool _isDissolving = false;
    float _dissolveTime = 0;  ///< Game time at which it starts to dissolve.
    RoutineHandle _dissolver;
    Ref<SceneObject> _holder;  ///< What it lies under between falls.
    std::vector<std::vector<Asset<Material>>> _sharedMaterials;
};

}  // namespace fernwick
