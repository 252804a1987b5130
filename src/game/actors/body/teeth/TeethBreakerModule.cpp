/*
 * Knocks teeth out when the head is struck hard near the mouth. Awake completes the list of teeth,
 * and Start readies the distances and listens to the head; then OnHit judges the force,
 * BreakNearestTeeth the place and which teeth go, and BreakTooth swaps each for a loose one. The
 * only record of a lost tooth is that its collider's object is inactive, which choosing, breaking
 * and counting all read through IsInPlace.
 */
#include "game/actors/body/teeth/TeethBreakerModule.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/teeth/ToothBreaked.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

void Tooth::Describe(Schema<Tooth>& schema) {
    schema.Field("Collider", &Tooth::Collider)
        .Field("MeshRenderer", &Tooth::MeshRenderer)
        .Field("SpawnPoint", &Tooth::SpawnPoint);
}

void TeethBreakerModule::Describe(Schema<TeethBreakerModule>& schema) {
    using Self = TeethBreakerModule;
    schema.Extends<ActorModule>()
        .Field("teeth", &Self::_teeth)
        .Field("breakDistance", &Self::_breakDistance)
        .Field("breakTotalDistance", &Self::_breakTotalDistance)
        .Field("breakImpulse", &Self::_breakImpulse)
        .Field("toothImpulseMultiplier", &Self::_toothImpulseMultiplier)
        .Field("spitForce", &Self::_spitForce)
        .Field("spitForward", &Self::_spitForward)
        .Field("toothBreaked", &Self::_toothBreaked)
        .Field("breakSound", &Self::_breakSound)
        .Field("maxSpin", &Self::_maxSpin)
        .Field("spread", &Self::_spread);
}

void TeethBreakerModule::Inject(Container& services) {
    services.Fill(_bodyReferences);
    _audio = services.TryResolve<IAudioService>();
}

void TeethBreakerModule::Awake() {
    // First, since it may find the renderers that the loop below hides.
    ValidateTeeth();
    // The face draws the smile's teeth itself; a tooth in the mouth only lends its mesh to the one knocked out, and
    // drawing it as well would cost every guest four draws for nothing seen.
    for (const Tooth& tooth : _teeth) {
        if (tooth.MeshRenderer) tooth.MeshRenderer->SetHidden(true);
    }
}

void TeethBreakerModule::Start() {
    // Squared once, so that blows are compared without square roots. Until then both are zero, and
    // a later change to either distance has no effect on its square.
    _breakDistanceSqr = Square(_breakDistance);
    _breakTotalDistanceSqr = Square(_breakTotalDistance);
    if (const Ref<RagdollHitReciever> head = _bodyReferences->HeadHitReciever())
        head->OnHit.Add(this, &TeethBreakerModule::OnHit);
}

void TeethBreakerModule::OnDestroy() {
    if (const Ref<RagdollHitReciever> head = _bodyReferences->HeadHitReciever())
        head->OnHit.Remove(this, &TeethBreakerModule::OnHit);
}

void TeethBreakerModule::ValidateTeeth() {
    if (_teeth.empty()) {
        for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(Inactive::Include)) {
            // The search also returns a collider on the module's own object. Taken for a tooth, it
            // would switch that whole object off when broken.
            if (&collider->Owner() != &Owner()) _teeth.push_back({.Collider = collider});
        }
    }
    // Only gaps are filled, and in this order, so that a renderer just found can also give the
    // spawn point. A tooth with neither starts its flight from its collider's pose.
    for (Tooth& tooth : _teeth) {
        if (!tooth.MeshRenderer && tooth.Collider) tooth.MeshRenderer = tooth.Collider->GetComponent<MeshRenderer>();
        if (!tooth.SpawnPoint && tooth.MeshRenderer) tooth.SpawnPoint = tooth.MeshRenderer->Owner();
    }
}

void TeethBreakerModule::OnHit(const HitParam& hit) {
    // The force is judged only here; a direct call to BreakNearestTeeth or BreakAllTeeth breaks
    // teeth however weak the impulse.
    if (Length(hit.impulse) >= _breakImpulse) BreakNearestTeeth(hit.point, hit.impulse);
}

bool TeethBreakerModule::IsInPlace(const Tooth& tooth) { return tooth.Collider && tooth.Collider->Owner().IsActive(); }

// Needs a collider, so ask IsInPlace first.
Vec3 TeethBreakerModule::CentreOf(const Tooth& tooth) { return tooth.Collider->WorldBounds().center; }

bool TeethBreakerModule::IsAtTheMouth(Vec3 point) const {
    // Without a mouth object no point counts as at the mouth, and only a direct BreakTooth can
    // knock a tooth out.
    return _spitForward && DistanceSquared(point, _spitForward->Position()) <= _breakTotalDistanceSqr;
}

void TeethBreakerModule::BreakNearestTeeth(Vec3 point, Vec3 impulse) {
    if (!IsAtTheMouth(point)) return;
    Tooth* nearest = nullptr;
    float nearestDistanceSqr = Infinity;
    for (Tooth& tooth : _teeth) {
        if (!IsInPlace(tooth)) continue;
        const float distanceSqr = DistanceSquared(point, CentreOf(tooth));
        // Of two teeth equally near, the earlier in the list is taken.
        if (distanceSqr < nearestDistanceSqr) {
            nearest = &tooth;
            nearestDistanceSqr = distanceSqr;
        }
    }
    // The nearest goes however far it is from the point. With a break distance of 0.05, teeth at
    // 0.02, 0.04 and 0.07 metres lose the first two; at 0.08 and 0.09, just the first.
    if (!nearest) return;
    // Where the blow lands squarely on the teeth it takes all that it meets, not just the one.
    for (Tooth& tooth : _teeth) {
        if (&tooth != nearest && IsInPlace(tooth) && DistanceSquared(point, CentreOf(tooth)) <= _breakDistanceSqr)
            BreakTooth(tooth, impulse);
    }
    BreakTooth(*nearest, impulse);
}

void TeethBreakerModule::BreakAllTeeth(Vec3 point, Vec3 impulse) {
    if (!IsAtTheMouth(point)) return;
    for (Tooth& tooth : _teeth) {
        if (IsInPlace(tooth)) BreakTooth(tooth, impulse);
    }
}

void TeethBreakerModule::BreakTooth(Tooth& tooth, Vec3 impulse) {
    if (!IsInPlace(tooth)) return;
    const Pose start = tooth.SpawnPoint ? tooth.SpawnPoint->WorldPose() : tooth.Collider->Owner().WorldPose();
    // Done before the optional parts, so the tooth is lost even without a sound or a loose piece,
    // and its collider is out of the way when the piece appears.
    tooth.Collider->Owner().SetActive(false);
    if (_audio && _breakSound) _audio->PlaySound(_breakSound, start.position);
    if (!_toothBreaked) return;

    SceneObject& loose = Instantiate(*_toothBreaked, start);
    if (const Ref<ToothBreaked> piece = loose.GetComponent<ToothBreaked>(); piece && tooth.MeshRenderer)
        piece->Initialize(tooth.MeshRenderer->SharedMesh(), tooth.MeshRenderer->SharedMaterial());
    if (const Ref<RigidBody> body = loose.GetComponent<RigidBody>()) {
        const Vec3 out = _spitForward ? _spitForward->Forward() : start.rotation * Vector::Forward;
        const Vec3 scatter = Random::Range(Vec3(-_spread), Vec3(_spread));
        // Set outright, so the piece's mass plays no part. By the default settings a blow of 5
        // newton seconds gives 0.4 metres a second out of the mouth, 0.5 along the blow, and up to
        // 0.5 either way on each axis.
        body->SetVelocity(out * _spitForce + impulse * _toothImpulseMultiplier + scatter);
        body->SetAngularVelocity({Random::Range(-_maxSpin, _maxSpin), Random::Range(-_maxSpin, _maxSpin),
                                  Random::Range(-_maxSpin, _maxSpin)});
    }
}

void TeethBreakerModule::UpdateForNewModel() {
    for (const Tooth& tooth : _teeth) {
        // Lost teeth are moved too, but stay lost, as their objects are not switched on.
        if (tooth.Collider && tooth.SpawnPoint) tooth.Collider->Owner().SetWorldPose(tooth.SpawnPoint->WorldPose());
    }
}

int TeethBreakerModule::TeethLeft() const {
    return static_cast<int>(std::ranges::count_if(_teeth, [](const Tooth& tooth) { return IsInPlace(tooth); }));
}

}  // namespace fernwick
