#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ArticulateActivator;
class SaveService;
class TaskItem;
class ToolItem;

/// The owner's override: pulling it breaks the glass of every tool it lists, for good, and opens every task item it
/// lists for the rest of the night.
class ToolItemUnlocker final : public Component {
public:
    static void Describe(Schema<ToolItemUnlocker>& schema);

    void OnChangeButtonState(bool state);

private:
    void Inject(Container& services) override;
    void OnEnable() override;

    Ref<ArticulateActivator> _articulateActivator;
    std::vector<Ref<ToolItem>> _toolItems;
    std::vector<Ref<TaskItem>> _taskItems;

    Ref<SaveService> _saveService;
};

}  // namespace fernwick
