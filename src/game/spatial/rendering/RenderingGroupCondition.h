#pragma once

#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

/// Says, every frame, whether the player can see into a room from outside. Disabled, it keeps its last answer.
class RenderingGroupCondition : public Component {
public:
    bool ConditionResult() const { return _conditionResult; }

protected:
    void Inject(Container& services) override { services.Fill(_persistentUpdateService); }
    void OnEnable() override;
    void OnDisable() override;

    /// Works out `_conditionResult`.
    virtual void UpdateStep(float delta) = 0;

    bool _conditionResult = false;

private:
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
