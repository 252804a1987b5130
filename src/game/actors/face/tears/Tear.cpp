#include "game/actors/face/tears/Tear.h"

namespace fernwick {
namespace {

const PropertyId& Velocity() {
    static const PropertyId id("_Velocity");
    return id;
}
const PropertyId& Seed1() {
    static const PropertyId id("_Seed");
    return id;
}
const PropertyId& Dissolve1() {
    static const PropertyId id("_Dissolve");
    return id;
}

}  // namespace

void Tear::Describe(Schema<Tear>& schema) {
    schema.Required("rigidbody", &Tear::_rigidbody)
        .Field("dissolveDelay", &Tear::_dissolveDelay)
        .Field("dissolveDuration", &Tear::_dissolveDuration)
        .Field("meshRenderers", &Tear::_meshRenderers)
        .Field("collider", &Tear::_collider)
        .Field("seed", &Tear::_seed);
}

void Tear::Start() { OwnMaterials(); }

void Tear::OwnMaterials() {
    // Each drop fades and shines by itself, so it takes its own copies of its materials: a drop that dissolves
    // must not take the others of the ring with it.
    if (!_sharedMaterials.empty()) return;
    _sharedMaterials.reserve(_meshRenderers.size());
    for (const Ref<MeshRenderer>& renderer : _meshRenderers) {
        std::vector<Asset<Material>>& materials = _sharedMaterials.emplace_back();
        if (!renderer) continue;
        for (int slot = 0; slot < static_cast<int>(renderer->SharedMaterials().size()); ++slot) {
            const Asset<Material> own = renderer->OwnMaterial(slot);
            // With room for what the drop writes on it as it falls: how far it has dissolved, its speed and its seed.
            own->Reserve(own->Values().size() + 3);
            materials.push_back(own);
        }
    }
}

void Tear::SetDissolve(float value) const {
    for (const auto& materials : _sharedMaterials) {
        for (const Asset<Material>& material : materials) {
            if (material) material->SetFloat(Dissolve1(), value);
        }
    }
}

void Tear::Prepare() {
    if (_isDissolving) _dissolver.Stop();
    _isDissolving = false;
    SetDissolve(0);
    _dissolveTime = Time::Now() + _dissolveDelay;
    _rigidbody->SetKinematic(false);
    _rigidbody->SetUseGravity(true);
    _rigidbody->SetVelocity(Vec3(0));
    _rigidbody->SetAngularVelocity(Vec3(0));
    if (_collider) _collider->SetTrigger(false);
    // Once it has left the eye it falls in the world: the ring's holder moves with the actor, as when somebody is put
    // somewhere else, and would carry a falling drop along, through whatever wall lies between.
    if (SceneObject* holder = Owner().Parent()) {
        _holder = holder;
        Owner().SetParent(nullptr, Keep::WorldPose);
    }
    Owner().SetActive(true);
}

void Tear::Dissolve(float time) {
    if (_isDissolving) return;
    _isDissolving = true;
    RestartRoutine(_dissolver, Dissolver(time));
}

Routine Tear::Dissolver(float time) {
    float progress = 0;
    while (true) {
        SetDissolve(progress);
        co_await NextFrame();
        progress += Time::DeltaTime() / time;
        if (progress >= 1) break;
    }
    SetDissolve(0);
    _isDissolving = false;
    Owner().SetActive(false);
    if (_holder) Owner().SetParent(_holder.Get(), Keep::WorldPose);
}

void Tear::Update() {
    if (_dissolveTime < Time::Now()) Dissolve(_dissolveDuration);
}

void Tear::FixedUpdate() {
    const Vec3 velocity = _rigidbody->Velocity();
    for (const auto& materials : _sharedMaterials) {
        for (const Asset<Material>& material : materials) {
            if (!material) continue;
            material->SetColor(Velocity(), Color(velocity.x, velocity.y, velocity.z, 0));
            material->SetFloat(Seed1(), _seed);
        }
    }
}

}  // namespace fernwick
