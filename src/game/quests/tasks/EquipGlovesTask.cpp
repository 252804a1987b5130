/*
 * Tracks whether the two gloves are worn and turns that into a count, hints and a completion that
 * can be undone. InitializeTask fills the glove slots, StartTask takes the count afresh, and from
 * then on OnGloveStateChanged keeps it up to date from the gloves' events. The equip cache holds
 * the last state seen for each slot, which is how the handler finds what changed. Hiding drops the
 * hints but not the listeners, so the count stays right while the task is hidden.
 */
#include "game/quests/tasks/EquipGlovesTask.h"

#include "game/hud/hints/HintTarget.h"
#include "game/messes/gloves/HandGlove.h"

namespace fernwick {

void EquipGlovesTask::InitializeTask() {
    const std::vector<Ref<HandGlove>> found = FindComponents<HandGlove>();
    // Gloves beyond the second are ignored; with fewer found, the slots left over become null and
    // every later loop skips them.
    for (size_t slot = 0; slot < _gloves.size(); ++slot) {
        _gloves[slot] = slot < found.size() ? found[slot] : nullptr;
        if (_gloves[slot]) _equipStateCache[slot] = _gloves[slot]->IsEquipped();
    }
}

void EquipGlovesTask::StartTask() {
    SubscribeToGloves();
    int worn = 0;
    for (int slot = 0; slot < GlovesCount; ++slot) {
        const Ref<HandGlove>& glove = _gloves[static_cast<size_t>(slot)];
        if (!glove) continue;
        // The cache has to agree with the count taken here, or the next event would count the same
        // glove a second time.
        _equipStateCache[static_cast<size_t>(slot)] = glove->IsEquipped();
        if (glove->IsEquipped()) {
            ++worn;
            ReleaseHintForIndex(slot);
        } else {
            CreateHintForIndex(slot);
        }
    }
    // Stored before the event and before completion, so that listeners read the new count.
    SetSubTaskCompletedCount(worn);
    OnChangeCompletedSubTasksCount(*this);
    if (worn == GlovesCount) CompleteTask();
}

void EquipGlovesTask::ShowTask() {
    // Subscribing again is harmless, as each handler is removed before it is added. The count is
    // left alone, since the handler kept it while the task was hidden.
    SubscribeToGloves();
    for (int slot = 0; slot < GlovesCount; ++slot) {
        const Ref<HandGlove>& glove = _gloves[static_cast<size_t>(slot)];
        if (!glove) continue;
        if (glove->IsEquipped()) {
            ReleaseHintForIndex(slot);
        } else {
            CreateHintForIndex(slot);
        }
    }
}

void EquipGlovesTask::CompleteTask() {
    // Set before the event goes out, so whoever hears of the completion finds the task already
    // marked as completed.
    SetCompleted(true);
    ReleaseAllHints();
    RaiseCompleted();
}

// Until the quest lets it go it keeps watching, so that a glove taken off after all can undo it.
void EquipGlovesTask::ReleaseTask() {
    UnsubscribeFromGloves();
    ReleaseAllHints();
}

// The event does not say which glove changed, so each one is compared with its cached state. With
// the cache at {off, on} and a count of 1, putting on the first glove gives 2 and completes the
// task.
void EquipGlovesTask::OnGloveStateChanged() {
    // Taken before anything changes: a glove removed after completion gets no hint here, but at
    // the next StartTask or ShowTask.
    const bool active = !IsCompleted() && !IsHided();
    const int before = SubTaskCompletedCount();
    int count = before;
    for (int slot = 0; slot < GlovesCount; ++slot) {
        const size_t i = static_cast<size_t>(slot);
        const Ref<HandGlove>& glove = _gloves[i];
        if (!glove || glove->IsEquipped() == _equipStateCache[i]) continue;
        _equipStateCache[i] = glove->IsEquipped();
        // The two guards keep the count between 0 and GlovesCount.
        if (_equipStateCache[i] && count < GlovesCount) ++count;
        if (!_equipStateCache[i] && count > 0) --count;
        if (!active) continue;
        if (_equipStateCache[i]) {
            ReleaseHintForIndex(slot);
        } else {
            CreateHintForIndex(slot);
        }
    }
    SetSubTaskCompletedCount(count);
    if (count != before) {
        // On a completed task the loss of a glove is reported as a change of completion alone,
        // without the progress event below.
        if (IsCompleted()) {
            if (count == GlovesCount) return;
            SetCompleted(false);
            OnChangeCompleteStatus(*this, false);
            return;
        }
        OnChangeCompletedSubTasksCount(*this);
    }
    if (count == GlovesCount && !IsCompleted()) {
        SetCompleted(true);
        RaiseCompleted();
    } else if (count != GlovesCount && IsCompleted()) {
        SetCompleted(false);
        OnChangeCompleteStatus(*this, false);
    }
}

void EquipGlovesTask::SubscribeToGloves() {
    for (const Ref<HandGlove>& glove : _gloves) {
        if (!glove) continue;
        glove->OnEquipped.Remove(this, &EquipGlovesTask::OnGloveStateChanged);
        glove->OnUnequipped.Remove(this, &EquipGlovesTask::OnGloveStateChanged);
        glove->OnEquipped.Add(this, &EquipGlovesTask::OnGloveStateChanged);
        glove->OnUnequipped.Add(this, &EquipGlovesTask::OnGloveStateChanged);
    }
}

void EquipGlovesTask::UnsubscribeFromGloves() {
    for (const Ref<HandGlove>& glove : _gloves) {
        if (!glove) continue;
        glove->OnEquipped.Remove(this, &EquipGlovesTask::OnGloveStateChanged);
        glove->OnUnequipped.Remove(this, &EquipGlovesTask::OnGloveStateChanged);
    }
}

void EquipGlovesTask::CreateHintForIndex(int index) {
    const size_t i = static_cast<size_t>(index);
    // A hint that is still busy is kept instead of being requested again.
    if (!_gloves[i] || (_hintTargets[i] && _hintTargets[i]->IsBusy())) return;
    _hintTargets[i] = RequestHint(*_gloves[i], {0, 0.2f, 0}, true);
}

void EquipGlovesTask::ReleaseHintForIndex(int index) {
    const size_t i = static_cast<size_t>(index);
    // Released by glove and not by the stored hint, so this also works when no hint was stored for
    // the slot.
    if (_gloves[i]) ReleaseHint(Ref<IHintableTarget>(*_gloves[i]));
    _hintTargets[i] = nullptr;
}

void EquipGlovesTask::ReleaseAllHints() {
    for (int slot = 0; slot < GlovesCount; ++slot) ReleaseHintForIndex(slot);
}

}  // namespace fernwick
