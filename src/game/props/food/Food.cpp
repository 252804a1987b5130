/*
 * Takes food out of the world in one of two ways. Eat frees the hand, raises OnEaten and switches
 * the object off; a hit from certain weapons goes to Burst, which plays a pooled effect and
 * switches it off without OnEaten. The pooler and the hands are optional services, and without
 * them the effect or the drop is skipped.
 */
#include "game/props/food/Food.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/damage/IGun.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"

namespace fernwick {

void Food::Describe(Schema<Food>& schema) {
    schema.Field("fxColorStart", &Food::_fxColorStart)
        .Field("fxColorEnd", &Food::_fxColorEnd)
        .Field("isEdible", &Food::_isEdible)
        .Field("renderer", &Food::_renderer);
}

void Food::Inject(Container& services) {
    _objectPooler = services.TryResolve<ObjectPooler>();
    _handsGrabber = services.TryResolve<HandsGrabber>();
}

void Food::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
}

void Food::Eat() {
    if (!_isEdible) return;
    if (_pickup && _handsGrabber) {
        // Tongs that hold it let go by themselves when it is gone; a hand is told.
        const HoldingHands hands = _pickup->GetHoldingHands();
        // The hand is told only when the right one holds the food and neither of the two other
        // holders does.
        if (!hands.otherLeft && !hands.otherRight && hands.right) _handsGrabber->Drop(HandType::Right);
    }
    OnEaten();
    // Both events go out while the object is still active, so listeners can still work with it;
    // switching off comes last.
    OnBeginDisable();
    Owner().SetActive(false);
}

// Only the kind of weapon counts; force, direction and hit point are ignored, and other kinds
// leave the food as it is.
void Food::GunAffect(IGun& gun, const RaycastHit&, float, Vec3) {
    switch (gun.GetGunType()) {
        case GunType::Pistol:
        case GunType::Shotgun:
        case GunType::LaserGun:
        case GunType::Grenade: Burst(); break;
        default: break;
    }
}

void Food::Burst() {
    if (_objectPooler) {
        ParticlesPool& pool = *_objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::FoodExplosion);
        ParticleSystem& effect = pool.GetParticle();
        effect.Owner().SetWorldPose(Owner().WorldPose());
        effect.SetShapeRenderer(_renderer.As<MeshRenderer>().Get());
        // Each piece takes a colour between the food's two.
        const std::vector<Color> colors{_fxColorStart, Lerp(_fxColorStart, _fxColorEnd, 0.5f), _fxColorEnd};
        // Pooled effects are shared between foods, so the colours are set anew for each burst,
        // before Play. If a channel runs from 1.0 to 0.0, the middle colour has 0.5.
        for (const Ref<ParticleSystem>& system : effect.GetComponentsInChildren<ParticleSystem>())
            system->Settings().colors = colors;
        effect.Play();
    }
    OnBeginDisable();
    Owner().SetActive(false);
}

}  // namespace fernwick
