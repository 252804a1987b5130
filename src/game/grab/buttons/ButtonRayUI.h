#pragma once

#include <set>

#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// A button that pointer rays hover and click.
class ButtonRayUI final : public Component {
public:
    static void Describe(Schema<ButtonRayUI>& schema);

    Event<> OnClick;
    Event<> OnHover;
    /// When the last ray has left.
    Event<> OnUnhover;

    bool IsHover() const { return !_hands.empty(); }

    void Hover(const Component& hand);
    void Unhover(const Component& hand);
    void Click();

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }

    Asset<Sound> _pressSound;
    bool _isActive = true;

    Ref<IAudioService> _audioManager;
    std::set<int32_t> _hands;
};

}  // namespace fernwick
