#pragma once

#include "game/core/Game.h"

namespace fernwick {

class BilliardBall;
class EyeTarget;
class HandsGrabber;

/// Marks the cue ball, and remembers whether the player struck it last, which the house's billiard player waits for
/// before he takes his shot.
class MainBilliardBall final : public Component {
public:
    static void Describe(Schema<MainBilliardBall>& schema);

    Ref<BilliardBall> Ball() const { return _billiardBall; }
    Ref<EyeTarget> GetEyeTarget() const { return _eyeTarget; }
    bool IsLastHitByPlayer() const { return _isLastHitByPlayer; }
    void SetLastHitByPlayer(bool hit) { _isLastHitByPlayer = hit; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnStruck();

    Ref<HandsGrabber> _handsGrabber;
    Ref<EyeTarget> _eyeTarget;
    Ref<BilliardBall> _billiardBall;
    bool _isLastHitByPlayer = true;
};

}  // namespace fernwick
