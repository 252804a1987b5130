#include "game/guests/eating/ActorFoodCrumblePoint.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/painting/vacuum/VacuumableObject.h"

namespace fernwick {

namespace {
constexpr float PickNextDelay = 0.1f;  ///< Seconds after a crumb goes before the group looks for the next.
}

Event<>& ActorFoodCrumblePoint::OnAnyCrumbsCleared() {
    static Event<> cleared;
    return cleared;
}

void ActorFoodCrumblePoint::Inject(Container& services) { services.Fill(_updates); }

namespace {
int HandOutsOf(const VacuumableObject& crumb) {
    const Ref<PickupPoolingItem> pooled = crumb.GetComponent<PickupPoolingItem>();
    return pooled ? pooled->HandOuts() : 0;
}
}  // namespace

void ActorFoodCrumblePoint::Awake() {
    _trackedCrumbs.reserve(MostCrumbs);
    _listening.reserve(MostCrumbs);
    _listeningHandOuts.reserve(MostCrumbs);
    // Crumbs laid out in the scene below a group are that group's, and lie beside it.
    for (const Ref<VacuumableObject>& crumb : GetComponentsInChildren<VacuumableObject>(Inactive::Include)) {
        RegisterCrumb(crumb);
        crumb->Owner().SetParent(Owner().Parent(), Keep::WorldPose);
    }
    if (!_trackedCrumbs.empty()) _followCrumb = _trackedCrumbs.front()->Owner();
}

void ActorFoodCrumblePoint::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &ActorFoodCrumblePoint::UpdateStep}, _updateHandle,
                             false);
}

void ActorFoodCrumblePoint::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

void ActorFoodCrumblePoint::RegisterCrumb(Ref<VacuumableObject> crumb) {
    if (!crumb || std::ranges::count(_listening, crumb) > 0) return;
    _trackedCrumbs.push_back(crumb);
    _listening.push_back(crumb);
    _listeningHandOuts.push_back(HandOutsOf(*crumb));
    ++_activeCrumbCount;
    crumb->OnCleared.Add(this, &ActorFoodCrumblePoint::OnCrumbDisabled);
    _followCrumb = crumb->Owner();
}

void ActorFoodCrumblePoint::BeginSpawning() {
    // A crumb is a pooled pickup, which a later meal of anybody's may throw again: what an earlier meal left is
    // that meal's business no longer.
    Clear();
    Owner().SetActive(true);
    _isSpawning = true;
    _isCleared = false;
}

void ActorFoodCrumblePoint::EndSpawning() {
    _isSpawning = false;
    if (_activeCrumbCount <= 0 && !_trackedCrumbs.empty()) Complete();
}

void ActorFoodCrumblePoint::Clear() {
    for (const Ref<VacuumableObject>& crumb : _listening) {
        if (crumb) crumb->OnCleared.Remove(this, &ActorFoodCrumblePoint::OnCrumbDisabled);
    }
    _listening.clear();
    _listeningHandOuts.clear();
    _trackedCrumbs.clear();
    _activeCrumbCount = 0;
    _pickNext.Stop();
}

void ActorFoodCrumblePoint::UpdateStep(float) {
    if (_activeCrumbCount >= 1 && _followCrumb) Owner().SetPosition(_followCrumb->Position());
}

void ActorFoodCrumblePoint::OnCrumbDisabled(VacuumableObject& crumb) {
    crumb.OnCleared.Remove(this, &ActorFoodCrumblePoint::OnCrumbDisabled);
    if (const auto found = std::ranges::find(_listening, Ref(crumb)); found != _listening.end()) {
        _listeningHandOuts.erase(_listeningHandOuts.begin() + (found - _listening.begin()));
        _listening.erase(found);
    }
    --_activeCrumbCount;
    if (_activeCrumbCount <= 0) {
        if (!_isSpawning && !_trackedCrumbs.empty()) Complete();
        return;
    }
    RestartRoutine(_pickNext, PickNextCrumb());
}

Routine ActorFoodCrumblePoint::PickNextCrumb() {
    co_await Seconds(PickNextDelay);
    if (_activeCrumbCount <= 0) co_return;
    // One that its pool has since handed out again went to another meal: it is not this group's to wait for.
    for (size_t index = 0; index < _listening.size(); ++index) {
        const Ref<VacuumableObject>& crumb = _listening[index];
        if (crumb && crumb->Owner().IsActive() && !crumb->IsPenetraited() &&
            HandOutsOf(*crumb) == _listeningHandOuts[index]) {
            _followCrumb = crumb->Owner();
            co_return;
        }
    }
    _activeCrumbCount = 0;
    if (!_isSpawning && !_trackedCrumbs.empty()) Complete();
}

void ActorFoodCrumblePoint::Complete() {
    _isCleared = true;
    OnCompleteHint();
    OnAnyCrumbsCleared()();
    Owner().SetActive(false);
}

}  // namespace fernwick
