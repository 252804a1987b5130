/*
 * Watches cigarettes and vapes until the player has used one of each. Initialize reads the two
 * saved halves and either opens the task item at once or starts SubscribeRoutine, which listens to
 * the puffs. Both handlers end in PartDone, which saves the half and, when it is the second one,
 * unsubscribes and opens the item.
 */
#include "game/props/smoking/SmokeOpenCondition.h"

#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/Socketable.h"
#include "game/progress/save/SaveService.h"
#include "game/props/hookah/HookahTube.h"
#include "game/props/smoking/Cigarette.h"

namespace fernwick {

void SmokeOpenCondition::Describe(Schema<SmokeOpenCondition>& schema) { schema.Extends<TaskItemOpenCondition>(); }

float SmokeOpenCondition::Progress() const {
    // Has to come first: Initialize returns before it loads the two halves of a completed
    // condition, so the sum below would give 0.
    if (IsCompleted()) return 1;
    return (_cigaretteSmoked ? 0.5f : 0.0f) + (_vapeSmoked ? 0.5f : 0.0f);
}

void SmokeOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (IsCompleted()) return;
    _cigaretteSmoked = Save().IsConditionCompleted(SaveId() + "_cig");
    _vapeSmoked = Save().IsConditionCompleted(SaveId() + "_vape");
    // Both halves can be in the save without the condition itself being completed; it is then
    // opened here without waiting for another puff.
    if (_cigaretteSmoked && _vapeSmoked) {
        OpenTaskItem();
        return;
    }
    StartRoutine(SubscribeRoutine());
}

// What smokes is all in the club by then. The packs hand out cigarettes from the pool, which lie there inactive, so
// those are watched too: the player never smokes any other.
Routine SmokeOpenCondition::SubscribeRoutine() {
    co_await NextFrame();
    _cigarettes = FindComponents<Cigarette>(Inactive::Include);
    for (const Ref<Cigarette>& cigarette : _cigarettes)
        cigarette->OnAfterPuff.Add(this, &SmokeOpenCondition::OnCigarettePuff);
    for (const Ref<HookahTube>& tube : FindComponents<HookahTube>()) {
        if (!tube->IsVape()) continue;
        tube->OnStartPuff.Add(this, &SmokeOpenCondition::OnVapePuff);
        _hookahTubes.push_back(tube);
    }
}

// A guest's puff is not the player's: only one in the hand or in a mouth counts.
void SmokeOpenCondition::OnCigarettePuff(Cigarette& cigarette, float) {
    if (_cigaretteSmoked) return;
    const Ref<Pickup> pickup = cigarette.GetPickup();
    const Ref<Socketable> socketable = cigarette.GetSocketable();
    if (!(pickup && pickup->CheckIsGrabbed()) && !(socketable && socketable->IsAttached())) return;
    PartDone(_cigaretteSmoked, "_cig");
}

void SmokeOpenCondition::OnVapePuff() {
    if (!_vapeSmoked) PartDone(_vapeSmoked, "_vape");
}

// The part is a reference to one of the two flags, so it is set before progress is announced:
// after the first half listeners read 0.5, after the second 1. The suffix has to match the one
// that Initialize reads.
void SmokeOpenCondition::PartDone(bool& part, std::string_view suffix) {
    part = true;
    Save().MarkConditionCompleted(SaveId() + std::string(suffix));
    NotifyProgressChanged();
    if (!_cigaretteSmoked || !_vapeSmoked) return;
    Unsubscribe();
    OpenTaskItem();
}

void SmokeOpenCondition::Unsubscribe() {
    for (const Ref<Cigarette>& cigarette : _cigarettes) {
        // The lists outlive what they point to, so an entry may be gone by now. Clearing them
        // afterwards leaves the later call from OnDestroy with nothing to remove.
        if (cigarette) cigarette->OnAfterPuff.Remove(this, &SmokeOpenCondition::OnCigarettePuff);
    }
    for (const Ref<HookahTube>& tube : _hookahTubes) {
        if (tube) tube->OnStartPuff.Remove(this, &SmokeOpenCondition::OnVapePuff);
    }
    _cigarettes.clear();
    _hookahTubes.clear();
}

void SmokeOpenCondition::OnDestroy() {
    Unsubscribe();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
