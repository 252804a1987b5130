#pragma once

#include "engine/scene/tweens/Tween.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/core/Game.h"

namespace fernwick {

/// Bursts a few coins out of the middle of the screen and flies them into the money counter.
class FlyingMoneyEffect final : public Component {
public:
    static void Describe(Schema<FlyingMoneyEffect>& schema);

    /// `onArrived`, which may be empty, runs exactly once: when the first coin arrives, or at once if none is free.
    void Fly(std::function<void()> onArrived);
    /// Ends every flight now, and pays what they carried.
    void FlushAll();

private:
    struct CoinFlight {
        Tween sequence;
        std::function<void()> onArrived;
    };

    void OnDisable() override { FlushAll(); }
    Ref<RectTransform> FreeCoin() const;
    void Launch(RectTransform& coin, Vec2 target, float delay, std::function<void()> onArrived);
    void Land(Ref<RectTransform> coin);

    Ref<SceneObject> _parentRect;
    Ref<SceneObject> _targetPanel;
    std::vector<Ref<RectTransform>> _coins;
    Vec2i _coinsPerRewardRange{3, 6};  ///< Both ends included.
    float _perCoinDelay = 0.05f;       ///< Seconds between one coin and the next.
    float _flyDuration = 0.5f;
    float _scatterRadius = 60;  ///< Canvas units.
    float _scatterDuration = 0.12f;

    std::map<Ref<RectTransform>, CoinFlight> _flights;
};

}  // namespace fernwick
