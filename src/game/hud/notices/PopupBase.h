#pragma once

#include "engine/scene/Tweens.h"
#include "game/core/Game.h"

namespace fernwick {

/// A notice that pops in, stays for a moment and pops out by itself. Unlike a `Popup` it neither queues nor pauses.
class PopupBase : public Component {
public:
    static void Describe(Schema<PopupBase>& schema);

    Event<> OnHidden;

    /// Starts over if it is showing already.
    virtual void Show();
    virtual void Hide();

protected:
    void Start() override;
    void OnDestroy() override { KillTweens(); }

private:
    void KillTweens();

    float _animationDuration = 0.3f;  ///< Seconds to pop in, and to pop out.
    float _displayDuration = 2;       ///< Real seconds between the two.

    Tween _currentTween;
    Tween _delayTween;
    bool _hasBeenShown = false;
};

}  // namespace fernwick
