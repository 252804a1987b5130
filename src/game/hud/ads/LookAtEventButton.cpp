#include "game/hud/ads/LookAtEventButton.h"

#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "game/grab/pickups/Pickup.h"
#include "game/hud/connectivity/SatelliteService.h"
#include "game/hud/debug/DebugService.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"

namespace fernwick {

void LookAtEventButton::Describe(Schema<LookAtEventButton>& schema) {
    schema.Extends<WorldButton>()
        .Required("adButton", &LookAtEventButton::adButton)
        .Required("startButton", &LookAtEventButton::startButton)
        .Field("adFillImage", &LookAtEventButton::adFillImage)
        .Field("startFillImage", &LookAtEventButton::startFillImage)
        .Field("adIcon", &LookAtEventButton::adIcon)
        .Field("adSprite", &LookAtEventButton::adSprite)
        .Field("noConnectionSprite", &LookAtEventButton::noConnectionSprite)
        .Required("config", &LookAtEventButton::config)
        .Field("adProgressDuration", &LookAtEventButton::adProgressDuration)
        .Field("startProgressDuration", &LookAtEventButton::startProgressDuration);
}

void LookAtEventButton::Inject(Container& services) {
    WorldButton::Inject(services);
    services.Fill(_satelliteService, _debugService, _saveService);
}

EventUnlockMode LookAtEventButton::UnlockMode() {
    const int mode = OrswayConfig::RemoteConfig().EventType;
    if (mode < 0 || mode > static_cast<int>(EventUnlockMode::NoAd)) {
        Log::Warning("The remote event type {} is no unlock mode, so an advertisement plays every time", mode);
        return EventUnlockMode::AdEveryTime;
    }
    return static_cast<EventUnlockMode>(mode);
}

void LookAtEventButton::Start() {
    ResetFills();
    _unlocked = _saveService->IsEventUnlocked(config.SaveId()) || UnlockMode() == EventUnlockMode::NoAd;
    ShowLooks();
}

void LookAtEventButton::ShowLooks() {
    adButton->SetActive(!_unlocked);
    startButton->SetActive(_unlocked);
}

void LookAtEventButton::ResetFills() {
    if (adFillImage) adFillImage->SetFillAmount(0);
    if (startFillImage) startFillImage->SetFillAmount(0);
}

void LookAtEventButton::OnEnable() {
    _waitsForLookAway = std::exchange(_pressed, false);
    _justShown = true;
    ListenWhileEnabled(_satelliteService, &SatelliteService::OnInternetAvailabilityChanged,
                       &LookAtEventButton::ApplyConnection);
    ApplyConnection(_satelliteService->InternetAvailable());
}

// Before the first physics step that it is in, so that the solver never finds the two inside each other: it would push
// a lighter that fell to the floor at the post's foot, while the game hid the stand, out downwards, into the floor.
void LookAtEventButton::FixedUpdate() {
    if (std::exchange(_justShown, false)) SetAsideWhatLiesInIt();
}

// Hidden, it takes its colliders away from under what rests on it, which would otherwise sleep on in the air.
void LookAtEventButton::OnDisable() {
    _fillTween.Kill();
    for (const Ref<RigidBody>& body : LooseThingsInIt(0.05f)) body->WakeUp();
}

/// Loose things, free to move and not held by a joint, whose bounds meet the stand's, or those of the room just above
/// it.
std::vector<Ref<RigidBody>> LookAtEventButton::LooseThingsInIt(float above) const {
    std::vector<Ref<RigidBody>> loose;
    std::array<Ref<Collider>, 16> found;
    for (const Ref<Collider>& own : GetComponentsInChildren<Collider>(Inactive::Include)) {
        if (!own || own->IsTrigger()) continue;
        Bounds bounds = own->WorldBounds();
        bounds.center.y += above / 2;
        bounds.extents.y += above / 2;
        const int count = Physics::OverlapBounds(bounds, found, {LayerMask::Everything, Triggers::Ignore});
        for (const Ref<Collider>& collider : std::span(found).first(size_t(count))) {
            const Ref<RigidBody> body = collider ? collider->AttachedRigidBody() : nullptr;
            if (!body || !body->IsDynamic() || body->Owner().GetComponent<Joint>() || !body->GetComponent<Pickup>())
                continue;
            if (std::ranges::find(loose, body) == loose.end()) loose.push_back(body);
        }
    }
    return loose;
}

// A loose thing that meets the scenery even a little above where it lies, which lying on the floor alone it would not,
// is moved out from the stand's post along the floor, a little at a time, until it is clear. One that no spot near by
// frees stays where it is.
void LookAtEventButton::SetAsideWhatLiesInIt() const {
    constexpr float Lift = 0.03f;     ///< Metres above where it lies at which it is tried, clear of the floor.
    constexpr float Step = 0.02f;     ///< Metres out from the post at a time.
    constexpr float Farthest = 0.6f;  ///< Metres out from the post at most.
    const std::vector<Ref<RigidBody>> loose = LooseThingsInIt(0);
    const Vec3 post = Owner().Position();
    for (const Ref<RigidBody>& body : loose) {
        std::vector<Ref<Collider>> colliders = body->Owner().GetComponentsInChildren<Collider>();
        std::erase_if(colliders, [&](const Ref<Collider>& collider) {
            return !collider || collider->IsTrigger() || collider->AttachedRigidBody() != body;
        });
        const Pose start = body->Owner().WorldPose();
        const auto meets = [&](Vec3 shift) {
            return std::ranges::any_of(colliders, [&](const Ref<Collider>& collider) {
                const Pose pose = collider->Owner().WorldPose();
                return collider->MeetsSceneryAt({pose.position + shift + Vec3(0, Lift, 0), pose.rotation});
            });
        };
        if (!meets({})) continue;
        const Vec3 away = Flat(start.position - post);
        const Vec3 out = IsZero(away) ? Flat(Owner().Forward()) : Normalized(away);
        for (float moved = Step; moved <= Farthest; moved += Step) {
            if (meets(out * moved)) continue;
            body->Teleport({start.position + out * moved, start.rotation});
            body->WakeUp();
            break;
        }
    }
}

void LookAtEventButton::ApplyConnection(bool online) {
    if (adIcon) adIcon->SetSprite(online ? adSprite : noConnectionSprite);
    if (online) return;
    _fillTween.Kill();
    if (adFillImage) adFillImage->SetFillAmount(0);
}

void LookAtEventButton::OnHoverEnter() {
    WorldButton::OnHoverEnter();
    if (_waitsForLookAway) return;
    if (!_unlocked && !_satelliteService->InternetAvailable()) return;
    const Ref<Image> fill = _unlocked ? startFillImage : adFillImage;
    const float duration = _unlocked ? startProgressDuration : adProgressDuration;
    _fillTween.Kill();
    if (fill) fill->SetFillAmount(0);
    _fillTween = Tweens::Value(this, 0.0f, 1.0f, duration, [fill](float amount) {
                     if (fill) fill->SetFillAmount(Clamp01(amount));
                 }).OnComplete([this] { Interact(); });
}

void LookAtEventButton::OnHoverExit() {
    WorldButton::OnHoverExit();
    _fillTween.Kill();
    ResetFills();
    if (IsActiveAndEnabled()) _waitsForLookAway = false;
}

void LookAtEventButton::Interact() {
    if (_unlocked) return Press();
    if (!IsEnabled() || !_satelliteService->InternetAvailable()) return;
    if (_debugService->SkipAds()) return OnAdWatched(true);
    Orsway::ShowRewarded(config.AdId(), {this, &LookAtEventButton::OnAdWatched});
}

void LookAtEventButton::OnAdWatched(bool watched) {
    if (!watched) return;
    const EventUnlockMode mode = UnlockMode();
    if (mode != EventUnlockMode::AdEveryTime) {
        _unlocked = true;
        ShowLooks();
    }
    if (mode == EventUnlockMode::Permanent) _saveService->MarkEventUnlocked(config.SaveId());
    Press();
}

void LookAtEventButton::Press() {
    _pressed = true;
    WorldButton::Interact();
}

}  // namespace fernwick
