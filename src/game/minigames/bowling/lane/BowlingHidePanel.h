#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace fernwick {

/// The lane's sweep bar, which clears the pins off the deck before the rack comes back.
class BowlingHidePanel final : public Component {
public:
    static void Describe(Schema<BowlingHidePanel>& schema);

    float ExecuteDuration() const { return executeDuration; }
    /// One pass along its points, unless the last is still under way.
    void Execute();
    bool IsMoving() const { return _moveTween.IsActive(); }

private:
    void Awake() override;
    void OnDestroy() override { _moveTween.Kill(); }

    std::vector<Ref<SceneObject>> movePoints;
    float executeDuration = 1;  ///< Seconds of a pass.

    std::vector<Vec3> movePath;
    Tween _moveTween;
};

}  // namespace fernwick
