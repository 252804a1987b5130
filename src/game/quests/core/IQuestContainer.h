#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Quest;

/// What the quest system and the quests know of whoever hands quests out.
class IQuestContainer {
public:
    virtual ~IQuestContainer() = default;

    /// Its key in the saved list of completed quests.
    virtual const std::string& ContainerId() const = 0;
    virtual bool IsTutorial() const = 0;
    /// In the order in which they are handed out.
    virtual std::span<const Ref<Quest>> Quests() const = 0;
    /// Where the speech bubble hangs.
    virtual Ref<SceneObject> QuestBubblePoint() const = 0;
};

}  // namespace fernwick
