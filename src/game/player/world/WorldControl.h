#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class OutlineRenderer;

/// A control in the club that lights up and shows its label while it is looked at. To be found at all, it needs an
/// item beside it. Disable the component to put it out of service.
class WorldControl : public Component, public IHoverable {
public:
    static void Describe(Schema<WorldControl>& schema);

    Event<> OnHoverStart;
    Event<> OnHoverEnd;

    void OnHoverEnter() override;
    void OnHoverExit() override;

protected:
    void Awake() override;
    bool IsLookedAt() const { return _lookedAt; }

private:
    Ref<OutlineRenderer> _outlineRenderer;  ///< Optional.
    Ref<SceneObject> _canvas;               ///< The label; optional.

    bool _lookedAt = false;
};

}  // namespace fernwick
