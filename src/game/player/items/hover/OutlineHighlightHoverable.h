#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class OutlineRenderer;

/// Outlines an item while it is looked at.
class OutlineHighlightHoverable final : public Component, public IHoverable {
public:
    static void Describe(Schema<OutlineHighlightHoverable>& schema);

    void OnHoverEnter() override;
    void OnHoverExit() override;

private:
    Ref<OutlineRenderer> _outline;
};

}  // namespace fernwick
