#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/core/tags/ITag.h"

namespace fernwick {

class Door;
class IQuestContainer;
class QuestContainerModule;
class QuestSystem;
class SaveService;

/// Keeps a door shut for one kind of agent until a giver has no quests left, and then opens it for good: at once
/// when the last is done in play, and in every later load from the save.
class QuestDoorLock final : public Component {
public:
    static void Describe(Schema<QuestDoorLock>& schema);

private:
    void Inject(Container& services) override;
    void Start() override { StartRoutine(LockRoutine()); }
    void OnEnable() override;
    Routine LockRoutine();
    void OnQuestCompletedFor(IQuestContainer& container);
    void Unlock();

    Ref<QuestContainerModule> _questContainer;
    TypeReference _doorType;  ///< The tag of the door.
    std::string _doorId;      ///< Its key in the saved list of doors unlocked.
    CheckAgentType _actorAgentType;

    Ref<QuestSystem> _questSystem;
    Ref<SaveService> _saveService;

    Ref<Door> _door;
};

}  // namespace fernwick
