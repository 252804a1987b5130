/*
 * Washes the pickups that lie in a basket, in one timed cycle. The container turns trigger
 * contacts into one entered and one exited event for each pickup, and a button press starts
 * WashCycle, which closes the glass, brings the water up, locks the basket's contents, waits, then
 * undoes it all in turn. Between the ramps UpdateStep takes over: while _isExecuting is set, it
 * moves the water's strength and passes washing on to the locked objects. Both sides write
 * _currentLaunchStrength, so the flag decides whose turn it is.
 */
#include "game/messes/dishwasher/Dishwasher.h"

#include "engine/physics/Collider.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/messes/dishwasher/IWashableObject.h"
#include "game/messes/dishwasher/WashableDirtyPlate.h"
#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {
namespace {

using Self = Dishwasher;

const PropertyId FlowId("_Flow");
// The string must match the property's name in the shader letter for letter, so the spelling can't
// be changed here alone.
const PropertyId IntencityId("_Intencity");

constexpr float FlowFade = 0.5f;
// Seconds before the flow on the side glass begins to rise: with the fade of 0.5 it is full 0.7 s
// after the water comes on.
constexpr float FlowDelay = 0.2f;

}  // namespace

void DishWasherContainer::OnTriggerEnter(Collider& other) {
    const Ref<Pickup> pickup = other.Owner().GetComponentInParent<Pickup>();
    if (!pickup) return;
    // The count before this collider decides: a pickup with two colliders gives 0 for the first,
    // which goes on to the event, and 1 for the second, which stops here with the count at 2.
    if (_colliders[pickup]++ > 0) return;
    _pickups.push_back(pickup);
    OnPickupEntered(*pickup);
}

// A pickup is out only once the last of its colliders is.
void DishWasherContainer::OnTriggerExit(Collider& other) {
    // Inactive objects are searched too, so that a pickup that was switched off in the basket can
    // still be counted out.
    const Ref<Pickup> pickup = other.Owner().GetComponentInParent<Pickup>(Inactive::Include);
    if (!pickup) return;
    const auto entry = _colliders.find(pickup);
    // An exit whose entry was never counted is ignored. With two colliders in, the first exit
    // leaves 1 and stops here, and the second reaches 0 and goes on.
    if (entry == _colliders.end() || --entry->second > 0) return;
    _colliders.erase(entry);
    // Taken off the list before the event, so that a listener that reads Pickups() no longer finds
    // it there.
    std::erase(_pickups, pickup);
    OnPickupExited(*pickup);
}

// Puts back the flags as LockItems found them, not simply true, so a pickup that could not be
// grabbed before the wash can't be grabbed after it.
void Dishwasher::WashPickup::Free() const {
    if (!pickup) return;
    pickup->SetIsAttractable(isAttractable);
    pickup->SetIsGrabbable(isGrabbable);
}

void Dishwasher::Describe(Schema<Dishwasher>& schema) {
    schema.Required("glass", &Self::_glass)
        .Required("glassHidePoint", &Self::_glassHidePoint)
        .Required("glassShowPoint", &Self::_glassShowPoint)
        .Field("glassShowDuration", &Self::_glassShowDuration)
        .Field("glassHideDuration", &Self::_glassHideDuration)
        .Field("executeDuration", &Self::_executeDuration)
        .Field("waterFx", &Self::_waterFx)
        .Field("waterFxShowDuration", &Self::_waterFxShowDuration)
        .Field("defaultLaunchStrength", &Self::_defaultLaunchStrength)
        .Field("slowdownTargetStrength", &Self::_slowdownTargetStrength)
        .Field("washSpeed", &Self::_washSpeed)
        .Required("dishWasherContainer", &Self::_dishWasherContainer)
        .Required("washArea", &Self::_washArea)
        .Field("hintOffset", &Self::_hintOffset)
        .Required("timerTMP", &Self::_timerTMP)
        .Required("timerIndicatorTMP", &Self::_timerIndicatorTMP)
        .Field("indicatorUpdateInterval", &Self::_indicatorUpdateInterval)
        .Field("glassWaterSideRenderers", &Self::_glassWaterSideRenderers)
        .Field("loopSound", &Self::_loopSound)
        .Method("OnButtonPress", &Self::OnButtonPress);
}

void Dishwasher::Inject(Container& services) { services.Fill(_audioManager, _handsGrabber, _updates); }

// Read once, so the hint keeps to this place even if the wash area moves later.
void Dishwasher::Awake() { _hintPosition = _washArea->Owner().LocalPosition(); }

void Dishwasher::Start() {
    _glass->SetPosition(_glassHidePoint->Position());
    _timerIndicatorTMP->Owner().SetActive(false);
    _timerTMP->Owner().SetActive(false);
    for (DynamicFx& fx : _waterFx) {
        fx.Initialize();
        fx.UpdateRate(0);
    }
    ShowWater(false);
    // Without a first renderer there is no side material, and WashCycle checks for that before it
    // starts a flow tween.
    if (_glassWaterSideRenderers.empty() || !_glassWaterSideRenderers.front()) return;
    // All the side renderers get the first one's own material, so that a single SetFloat changes
    // every pane.
    _glassWaterSideMaterial = _glassWaterSideRenderers.front()->OwnMaterial();
    for (const Ref<MeshRenderer>& renderer : _glassWaterSideRenderers) {
        if (renderer) renderer->SetSharedMaterial(_glassWaterSideMaterial);
    }
    _glassWaterSideMaterial->SetFloat(FlowId, 0);
    _glassWaterSideMaterial->SetFloat(IntencityId, 0);
}

void Dishwasher::OnEnable() {
    ListenWhileEnabled(_dishWasherContainer, &DishWasherContainer::OnPickupEntered, &Self::OnPickupEntered);
    ListenWhileEnabled(_dishWasherContainer, &DishWasherContainer::OnPickupExited, &Self::OnPickupExited);
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, true);
}

void Dishwasher::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

// The plates inside are drawn alone, so that the wash shows on them.
void Dishwasher::OnPickupEntered(Pickup& pickup) {
    if (const Ref<WashableDirtyPlate> plate = pickup.GetComponent<WashableDirtyPlate>()) plate->SleepBatching();
}

void Dishwasher::OnPickupExited(Pickup& pickup) {
    if (const Ref<WashableDirtyPlate> plate = pickup.GetComponent<WashableDirtyPlate>()) plate->WakeBatching();
}

// Idle, a press starts it; while it washes, a press runs the water harder; in between, nothing.
void Dishwasher::OnButtonPress() {
    if (!_isLaunched) return Launch();
    // Only a burst: UpdateStep pulls the target down again, by default at 5 a second, so it falls
    // from 1 to 0.65 in 0.07 s.
    if (_isExecuting) _targetLaunchStrength = 1;
}

// Restarts the cycle without asking whether one is under way; OnButtonPress makes that check
// before it calls this.
void Dishwasher::Launch() { RestartRoutine(_cycle, WashCycle()); }

Routine Dishwasher::WashCycle() {
    // Set before the first wait, so that a second press while the glass still moves does nothing.
    _isLaunched = true;
    co_await Tweens::Move(*_glass, _glassShowPoint->Position(), _glassShowDuration);
    _glass->SetPosition(_glassShowPoint->Position());

    if (!_playingSound || !_playingSound->IsPlaying()) _playingSound = _audioManager->PlaySound(_loopSound, Owner());
    // Not awaited yet: the water's objects, the side flow and both timers have to start together
    // with the ramp.
    const Tween ramp = Tweens::Value(this, 0.f, _defaultLaunchStrength, _waterFxShowDuration, [this](float rate) {
        _currentLaunchStrength = rate;
        SetWaterRate(rate);
    });
    ShowWater(true);
    if (_glassWaterSideMaterial) {
        Tweens::Value(this, 0.f, 1.f, FlowFade, [this](float flow) { SetFlow(flow); })
            .SetDelay(FlowDelay)
            .SetEase(Ease::InSine);
    }
    RestartRoutine(_countdown, Countdown(static_cast<int>(_executeDuration)));
    RestartRoutine(_indicator, Indicator(_executeDuration));
    co_await ramp;

    // The basket is read only now, after the ramp: what was put in while the water rose is washed
    // too, what comes later is not.
    LockItems();
    _targetLaunchStrength = _defaultLaunchStrength;
    // Set last, since UpdateStep then starts to use the locked list and the target strength.
    _isExecuting = true;
    // The ramp is already part of the time shown: with 10 s to run and a ramp of 0.5 s, 9.5 s are
    // left here.
    co_await Seconds(_executeDuration - _waterFxShowDuration);

    UnlockItems();
    // Cleared before the fade, or UpdateStep would go on holding the strength at its default or
    // above while the tween lowers it.
    _isExecuting = false;
    // Starts from the current strength, which is above the default if the button was pressed just
    // before the end.
    const Tween fade = Tweens::Value(this, _currentLaunchStrength, 0.f, _waterFxShowDuration, [this](float rate) {
        _currentLaunchStrength = rate;
        SetWaterRate(rate);
    });
    if (_glassWaterSideMaterial) {
        Tweens::Value(this, _glassWaterSideMaterial->GetFloat(FlowId), 0.f, FlowFade, [this](float flow) {
            SetFlow(flow);
        }).SetEase(Ease::InSine);
    }
    co_await fade;

    if (_playingSound) _playingSound->Stop();
    _playingSound = nullptr;
    co_await Tweens::Move(*_glass, _glassHidePoint->Position(), _glassHideDuration);
    _glass->SetPosition(_glassHidePoint->Position());
    ShowWater(false);
    // Cleared last, so the button takes a new press only once the glass is back and the water is
    // off.
    _isLaunched = false;
}

// Needs the side material; the tweens that call it are started only when there is one. The
// intensity follows the water too: a full flow at strength 0.65 gives 0.65.
void Dishwasher::SetFlow(float flow) {
    _glassWaterSideMaterial->SetFloat(FlowId, flow);
    _glassWaterSideMaterial->SetFloat(IntencityId, flow * _currentLaunchStrength);
}

// Shows each number for a second, 0 included: from 3 it shows 3, 2, 1 and 0, and hides the label
// after 4 seconds.
Routine Dishwasher::Countdown(int seconds) {
    int left = seconds;
    _timerTMP->Owner().SetActive(true);
    for (;;) {
        _timerTMP->SetText(fmt::format("{} s", left));
        co_await Seconds(1);
        if (left < 1) break;
        --left;
    }
    _timerTMP->Owner().SetActive(false);
}

// Blinks by switching the object at each interval, which must be above 0 for the loop to end. A
// duration of 1 with an interval of 0.6 switches twice, at 0.6 and 1.2 s, and whichever state that
// leaves, the indicator ends hidden.
Routine Dishwasher::Indicator(float duration) {
    SceneObject& indicator = _timerIndicatorTMP->Owner();
    indicator.SetActive(true);
    for (float left = duration; left > 0; left -= _indicatorUpdateInterval) {
        co_await Seconds(_indicatorUpdateInterval);
        indicator.SetActive(!indicator.IsActiveSelf());
    }
    indicator.SetActive(false);
}

void Dishwasher::SetWaterRate(float rate) {
    for (DynamicFx& fx : _waterFx) fx.UpdateRate(rate);
}

void Dishwasher::ShowWater(bool shown) {
    for (DynamicFx& fx : _waterFx) fx.Owner().SetActive(shown);
}

// What is in the basket when the water comes on stays there, out of the hand's reach, until it goes off.
void Dishwasher::LockItems() {
    _washablePickups.clear();
    for (const Ref<Pickup>& pickup : _dishWasherContainer->Pickups()) {
        if (!pickup) continue;
        if (pickup->IsAttractable()) pickup->OutlineHide(true);
        // Let go of before the flags change, so the hand doesn't keep hold of something that is
        // about to be locked.
        if (_handsGrabber->GrabbedPickup() == pickup) _handsGrabber->Drop(HandType::Right);
        // A second record would save the flags already set to false here, and Free would then
        // leave the pickup locked for good.
        if (std::ranges::any_of(_washablePickups, [&](const WashPickup& one) { return one.pickup == pickup; }))
            continue;
        WashPickup& record = _washablePickups.emplace_back(WashPickup{
            .pickup = pickup, .isAttractable = pickup->IsAttractable(), .isGrabbable = pickup->IsGrabbable()});
        pickup->SetIsAttractable(false);
        pickup->SetIsGrabbable(false);
        const Ref<IWashableObject> washable = pickup->GetComponent<IWashableObject>();
        // What is already washed is locked like the rest, but its record stays unwashable, so
        // UpdateStep passes it by.
        if (washable && !washable->IsWashed()) {
            record.washableObject = washable;
            record.isWashable = true;
        }
    }
}

void Dishwasher::UnlockItems() {
    for (const WashPickup& record : _washablePickups) record.Free();
    _washablePickups.clear();
}

void Dishwasher::UpdateStep(float deltaTime) {
    if (!_isExecuting) return;
    _targetLaunchStrength = std::clamp(_targetLaunchStrength - deltaTime * _slowdownTargetStrength, 0.f, 1.f);
    // Closes a share of the gap that depends on the frame's time: at 60 frames a second, half of
    // it each frame. Clamp01 stops a frame longer than 1/30 s from overshooting. The lower bound
    // keeps the water at its default strength while the target falls on towards 0.
    _currentLaunchStrength = std::clamp(Lerp(_currentLaunchStrength, _targetLaunchStrength, Clamp01(deltaTime * 30)),
                                        _defaultLaunchStrength, 1.f);
    SetWaterRate(_currentLaunchStrength);
    // With the default settings an object gains 0.5 * 0.65 = 0.325 a second, so one that starts at
    // -0.1 takes about 3.4 s to reach 1; at full strength it gains 0.5 a second.
    for (const WashPickup& record : _washablePickups) {
        if (record.isWashable && record.washableObject)
            record.washableObject->UpdateWashProgress(deltaTime * _washSpeed * _currentLaunchStrength);
    }
}

}  // namespace fernwick
