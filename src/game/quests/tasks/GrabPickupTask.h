#pragma once

#include "game/core/tags/ITag.h"
#include "game/grab/hand/HandType.h"
#include "game/quests/core/QuestTask.h"

namespace fernwick {

class GripBase;
class PickupsLogic;

/// Done when the hand takes one of the pickups that it found, or any other of its types. Unless it is fixed, letting
/// go of all of them again undoes it, and the quest steps back to it.
class GrabPickupTask final : public QuestTask {
public:
    static void Describe(Schema<GrabPickupTask>& schema);

    void OnRegisterQuest(bool isCompleted) override;
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override;
    void CompleteTask() override;
    void ReleaseTask() override;

private:
    void Inject(Container& services) override;
    void Discover();
    void CreateHints();
    void ReleaseAllHints();
    void ListenToGrabs(bool on);
    void ListenToReleases(bool on);
    void ListenToHub(bool on);
    void OnGrabPickup() { CompleteTask(); }
    void OnUngrabPickup();
    void OnAnyPickupGrabbed(Pickup& pickup);
    bool IsAnyFoundHeld() const;

    std::vector<PickupTypes> _pickupTypes;      ///< Empty takes every kind.
    bool _findInactiveSurfaces = false;         ///< Look by tag, hidden objects included.
    bool _fixedComplete = false;                ///< Once done, letting go changes nothing.
    bool _deactivatePickupsOnRegister = false;  ///< The pickups stay hidden until the quest is launched.

    Ref<PickupsLogic> _pickupsLogic;

    std::vector<Ref<IHintableTarget>> usefullHintTargets;
    std::vector<Ref<Pickup>> usefullPickups;
    std::vector<Ref<IHintableTarget>> _hinted;
    bool _isSubscribedToHub = false;
    bool _isDiscovered = false;
};

}  // namespace fernwick
