#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// The scene's board for what the quests' actor tasks hear of; nothing is posted on it yet.
class TaskEventCollector final : public Component {
public:
    static void Describe(Schema<TaskEventCollector>& schema) { schema.NoSettings(); }
};

}  // namespace fernwick
