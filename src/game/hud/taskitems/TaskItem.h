#pragma once

#include "game/core/Game.h"

namespace engine {
class Sprite;
}

namespace fernwick {

class EventHoverable;
class Pickup;
class SaveService;
class SocketBase;
class TaskItemBillboard;

/// A reward on show: pickups held in a socket behind a barrier, with a label that says what opens it. Its condition
/// earns it; an earned item is then unlocked by a rewarded advertisement, or at once when the remote configuration
/// does not ask for one. Only an unlocked (completed) item lets its pickups go.
class TaskItem final : public Component {
public:
    static void Describe(Schema<TaskItem>& schema);

    Event<TaskItem&> OnLookStarted;
    Event<TaskItem&> OnLookEnded;
    /// It became completed.
    Event<TaskItem&> OnCompleted;
    /// Earned or completed changed.
    Event<> OnAdUnlockAvailabilityChanged;

    /// Set-up, once, by the logic that owns the items: restores completion from the save.
    void Initialize();
    /// Its condition is met; nothing is saved.
    void MarkEarned();
    /// Unlocks it outright; nothing is saved. Announced only the first time.
    void CompleteTask();
    /// After a rewarded advertisement: saves the unlock, then completes it.
    void UnlockByAd();

    Ref<TaskItemBillboard> Billboard() const { return _billboard; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsEarned() const { return _isEarned; }
    const std::string& ObjectName() const { return _objectName; }
    const Asset<Sprite>& Icon() const { return _icon; }
    /// A picture made of the reward itself, in place of the one the item was given.
    void SetIcon(Asset<Sprite> icon) { _icon = std::move(icon); }
    const std::string& SaveId() const { return _saveId; }
    /// The first of its pickups: what is handed over and named to analytics. Null when it has none.
    Ref<Pickup> GetPickup() const;
    const std::vector<Ref<Pickup>>& Pickups() const { return _pickups; }
    /// Earned, not completed, and the remote configuration asks for an advertisement.
    bool CanBeAdUnlocked() const;

private:
    void CheckSettings();
    void Inject(Container& services) override;
    void OnDestroy() override;
    void OnHoverStarted() { OnLookStarted(*this); }
    void OnHoverEnded() { OnLookEnded(*this); }
    void HideBlockSphere();
    void SetPickupsGrabbable(bool grabbable);

    std::vector<Ref<Pickup>> _pickups;
    Ref<SocketBase> _socketBase;  ///< Holds the pickups; may let go only once the item is completed.
    Ref<TaskItemBillboard> _billboard;
    Ref<EventHoverable> _lookAtHoverable;
    Ref<SceneObject> _blockSphere;  ///< The barrier, gone once the item is earned.
    std::string _objectName;
    Asset<Sprite> _icon;
    std::string _saveId;  ///< Its key among the unlocked task items in the save.

    Ref<SaveService> _saveService;

    bool _isCompleted = false;
    bool _isEarned = false;
    bool _listening = false;
};

}  // namespace fernwick
