#include "game/props/fire/DissolvePickupFireAffectable.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/RefreshOnDisablePickup.h"
#include "game/props/fire/DynamicFireLogic.h"
#include "game/props/fire/FxOnMeshRenderer.h"
#include "game/spatial/activity/ObjectActivityLODs.h"

namespace fernwick {

namespace {
const PropertyId DissolveAmountId("_DissolveAmount");
}  // namespace

using Self = DissolvePickupFireAffectable;

void Self::Describe(Schema<Self>& schema) {
    schema.Field("mainRenderer", &Self::_mainRenderer)
        .Field("fxFireRate", &Self::_fxFireRate)
        .Field("objectActivityLODs", &Self::_objectActivityLODs);
}

void Self::Inject(Container& services) {
    _handsGrabber = services.TryResolve<HandsGrabber>();
    _objectPooler = services.TryResolve<ObjectPooler>();
    _dynamicFireLogic = services.TryResolve<DynamicFireLogic>();
}

void Self::Awake() {
    _pickups = GetComponentsInChildren<Pickup>();
    if (!_mainRenderer) _mainRenderer = GetComponent<Renderer>();
    if (!_mainRenderer) throw std::invalid_argument(Owner().Path() + " burns, but has no renderer to show it");
    _defaultMaterial = _mainRenderer->SharedMaterial();
    _lodGroup = GetComponent<LodGroup>();
    _refreshOnDisablePickup = GetComponent<RefreshOnDisablePickup>();
}

void Self::Start() {
    if (_objectPooler) _fireFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::DynamicFireFx);
}

// A pooled thing that burnt away comes back out of its pool whole and where it is put.
void Self::OnEnable() {
    if (_isFired) Refresh();
}

void Self::OnDestroy() {
    _dissolve.Kill();
    StopFire();
}

void Self::FireAffect(float) {
    if (_isFired) return;
    for (const Ref<Pickup>& pickup : _pickups) {
        if (_handsGrabber && _handsGrabber->GrabbedPickup() == pickup) _handsGrabber->Drop(HandType::Right);
        pickup->SetIsGrabbable(false);
    }
    _isFired = true;

    Asset<Material> fire;
    if (_dynamicFireLogic) {
        fire = _dynamicFireLogic->GetFireMatierialEquivalent(_defaultMaterial);
        if (!fire) fire = _dynamicFireLogic->GetFireMatierialEquivalentByShader(_defaultMaterial);
    }
    // Without a burning look it is let go and left as it is, until it is put right.
    if (!fire) return;

    const Asset<Material> burning = fire->Clone();
    burning->SetFloat(DissolveAmountId, 0);
    _mainRenderer->SetSharedMaterial(burning);
    ChangeVisualState(false);
    _mainRenderer->SetEnabled(true);

    if (const Ref<MeshRenderer> mesh = _mainRenderer->Owner().GetComponent<MeshRenderer>(); mesh && _fireFxPool) {
        ParticleSystem& flames = _fireFxPool->GetParticle();
        flames.Owner().SetWorldPose(_mainRenderer->Owner().WorldPose());
        if (const Ref<FxOnMeshRenderer> onMesh = flames.GetComponent<FxOnMeshRenderer>())
            onMesh->ApplyFxData(*mesh, _fxFireRate);
        flames.Play();
        _fireFx = flames;
    }

    _dissolve = Tweens::Custom(this, DissolveDuration, [burning](float t) {
                    burning->SetFloat(DissolveAmountId, t);
                }).OnComplete([this] { BurntAway(); });
}

void Self::BurntAway() {
    _dissolve = {};
    OnBeginDisable();
    ChangeVisualState(false);
    OnFireAffected();
    if (_refreshOnDisablePickup) _refreshOnDisablePickup->Owner().SetActive(false);
    _mainRenderer->SetSharedMaterial(_defaultMaterial);
    StopFire();
    Owner().SetPosition(Owner().Position() + Vector::Up * -DropDistance);
    // Out of the way, it stays there rather than fall for ever.
    for (const Ref<Pickup>& pickup : _pickups) {
        pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    }
}

void Self::StopFire() {
    if (const Ref<ParticleSystem> flames = std::exchange(_fireFx, {})) flames->Stop();
}

void Self::Refresh() {
    // Put right while it still burns: the flames and the burning stop there.
    _dissolve.Kill();
    _dissolve = {};
    StopFire();
    _isFired = false;
    ChangeVisualState(true);
    _mainRenderer->SetSharedMaterial(_defaultMaterial);
    for (const Ref<Pickup>& pickup : _pickups) {
        pickup->Arbiter().Release(this);
        pickup->SetIsGrabbable(true);
    }
}

// Its renderers are switched, not their objects: a thing's own renderer is usually on the thing itself.
void Self::ChangeVisualState(bool visible) {
    const auto show = [visible](const Ref<Renderer>& renderer) {
        if (renderer) renderer->SetEnabled(visible);
    };
    if (_lodGroup) {
        for (const LodGroup::Level& level : _lodGroup->Levels()) std::ranges::for_each(level, show);
    } else if (_objectActivityLODs) {
        std::ranges::for_each(_objectActivityLODs->RenderersOnActive(), show);
        std::ranges::for_each(_objectActivityLODs->RenderersOnInactive(), show);
    } else {
        show(_mainRenderer);
    }
}

}  // namespace fernwick
