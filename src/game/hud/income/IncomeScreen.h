#pragma once

#include "engine/scene/Prefab.h"
#include "game/core/sound/IAudioService.h"
#include "game/hud/income/IncomePanel.h"
#include "game/progress/income/IncomeLogic.h"

namespace fernwick {

/// The board that lists what the player has cleaned today, and what it adds up to.
class IncomeScreen final : public Component {
public:
    static void Describe(Schema<IncomeScreen>& schema);

    void OnCashOutPressed();

private:
    void Inject(Container& services) override { services.Fill(_incomeLogic, _audioService); }
    void OnEnable() override;
    void Start() override;
    void Refresh();
    /// Says, so that it is heard and seen, that there is nothing to cash out yet.
    void Refuse();

    Ref<SceneObject> _incomePanelsContainer;
    Asset<Prefab> _incomePanelPrefab;
    Ref<SceneObject> _startPanelPoint;  ///< Where the first row goes; without it, at the container's origin.
    Vec3 _panelSpace{0, 0.125f, 0};     ///< From one row to the next, in the container's units.
    Ref<Text> _totalCounterTitle;
    bool _showOnlyCompleted = true;  ///< Leaves out the kinds of which there were none today.
    Asset<Sound> _cashOutSound;      ///< Only when there is something to cash out.
    Asset<Sound> _refusedSound;      ///< A press with nothing to cash out, as the total shakes its head.
    float _refusedShake = 14;        ///< How far the total swings to each side then, in the board's units.

    Ref<IncomeLogic> _incomeLogic;
    Ref<IAudioService> _audioService;
    /// One for each entry, in the same order.
    std::vector<Ref<IncomePanel>> _panels;
};

}  // namespace fernwick
