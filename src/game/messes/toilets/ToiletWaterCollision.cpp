/*
 * Answers what enters the water's trigger. OnTriggerEnter makes the splash for a body that the
 * toilet's container lists, and notes a hand; UpdateStep then wets that hand step by step until
 * OnTriggerExit clears the flag. ChangeColor picks the colours that both the splash and the
 * wetting use. The same step runs down the delay between splash sounds, so it has to be registered
 * for either to go on.
 */
#include "game/messes/toilets/ToiletWaterCollision.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/messes/toilets/ToiletContainer.h"

namespace fernwick {
namespace {

using Self = ToiletWaterCollision;

}  // namespace

void ToiletWaterCollision::Describe(Schema<ToiletWaterCollision>& schema) {
    schema.Field("toiletContainer", &Self::_toiletContainer)
        .Required("hitFx", &Self::_hitFx)
        .Field("minMaxParticles", &Self::_minMaxParticles)
        .Field("minMaxVelocityDetection", &Self::_minMaxVelocityDetection)
        .Field("defaultFxColor", &Self::_defaultFxColor)
        .Field("urinaFxColor", &Self::_urinaFxColor)
        .Field("affectSpeed", &Self::_affectSpeed)
        .Field("waterAffectColor", &Self::_waterAffectColor)
        .Field("waterAffectColor2", &Self::_waterAffectColor2)
        .Field("urinaAffectColor", &Self::_urinaAffectColor)
        .Field("urinaAffectColor2", &Self::_urinaAffectColor2)
        .Required("collisionSound", &Self::_collisionSound);
}

void ToiletWaterCollision::Inject(Container& services) { services.Fill(_audio, _updates); }

void ToiletWaterCollision::Start() {
    _affectColor = _waterAffectColor;
    _affectColor2 = _waterAffectColor2;
    _hitFx->Settings().color = _defaultFxColor;
    OnActivateObject();
}

void ToiletWaterCollision::OnActivateObject() {
    if (_isRegistered) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, false);
    _isRegistered = true;
}

// Stops the wetting and also the sound delay, which stays at its value until the step is
// registered again.
void ToiletWaterCollision::OnDeactivateObject() {
    if (!_isRegistered) return;
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _isRegistered = false;
}

void ToiletWaterCollision::ChangeColor(bool urinaState) {
    // ToiletWater calls this on every change of its progress, many times in one fade, so the
    // colours are written only when the state really flips.
    if (urinaState == _isUrinaState) return;
    _isUrinaState = urinaState;
    _hitFx->Settings().color = urinaState ? _urinaFxColor : _defaultFxColor;
    _affectColor = urinaState ? _urinaAffectColor : _waterAffectColor;
    _affectColor2 = urinaState ? _urinaAffectColor2 : _waterAffectColor2;
}

// Only what has fallen into the bowl splashes, as hard as it fell. A urinal's water has no bowl over it: only a hand
// in it counts.
void ToiletWaterCollision::OnTriggerEnter(Collider& other) {
    // Gives the speed of a body in the container's lists, or nothing, and nothing means no splash.
    // The body is looked for up the parents, so a collider on a child part still finds it. An
    // articulation is tried only when no listed rigid body was found.
    const auto fallenIn = [&]() -> std::optional<Vec3> {
        if (!_toiletContainer) return std::nullopt;
        if (const Ref<RigidBody> body = other.Owner().GetComponentInParent<RigidBody>();
            body && std::ranges::count(_toiletContainer->Rigidbodies(), body) > 0)
            return body->Velocity();
        if (const Ref<ArticulationBody> articulation = other.Owner().GetComponentInParent<ArticulationBody>();
            articulation && std::ranges::count(_toiletContainer->ArticulationBodies(), articulation) > 0)
            return articulation->Velocity();
        return std::nullopt;
    };
    const std::optional<Vec3> velocity = fallenIn();
    const Ref<HandAffectable> hand = Utilities::TryGetComponentInParent<HandAffectable>(other.Owner());
    if (velocity) {
        const Vec2 range = _minMaxVelocityDetection;
        // Places the speed of the fall between 0 and 1, with equal ends giving 0 rather than a
        // division by zero. With the default range of 0.5 to 4, a speed of 2.25 gives 1.75 / 3.5 =
        // 0.5; that makes 4 + 20 * 0.5 = 14 particles and a volume of 0.1 + 0.45 = 0.55.
        const float t = range.x == range.y ? 0 : Clamp01((Length(*velocity) - range.x) / (range.y - range.x));
        const Vec3 at = other.Owner().Position();
        // The splash sits under the thing that fell but at the height of the water, however deep
        // the collider already is.
        _hitFx->Owner().SetPosition({at.x, Owner().Position().y, at.z});
        _hitFx->Settings().maxParticles =
            static_cast<int>(LerpUnclamped(float(_minMaxParticles.x), float(_minMaxParticles.y), t));
        _hitFx->Play();
        // Things that land together each play the effect, but only the first is heard until
        // UpdateStep has run the delay down to 0.
        if (_currentSoundDelay <= 0) {
            _currentSoundDelay = SoundDelay;
            if (const PlayingSound sound = _audio->PlaySound(_collisionSound, Owner().Position()))
                sound->SetVolume(0.1f + 0.9f * t);
        }
    }
    if (hand) {
        _isHandInWater = true;
        _handAffectable = hand;
    }
}

void ToiletWaterCollision::OnTriggerExit(Collider& other) {
    // Only the flag is cleared. The hand stays remembered, which does no wetting, as UpdateStep
    // asks for both.
    if (Utilities::TryGetComponentInParent<HandAffectable>(other.Owner())) _isHandInWater = false;
}

void ToiletWaterCollision::UpdateStep(float deltaTime) {
    // Scaled by the step's time, so the wetting goes by seconds and not by frames: a speed of 1
    // over a step of 0.02 passes on 0.02.
    if (_isHandInWater && _handAffectable)
        _handAffectable->AffectLiquid(_affectColor, _affectColor2, _affectSpeed * deltaTime);
    _currentSoundDelay = std::max(0.f, _currentSoundDelay - deltaTime);
}

}  // namespace fernwick
