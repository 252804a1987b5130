#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class ActorBonePickableAdapter;

/// Outlines a guest's bone while it is looked at.
class ActorBoneHoverable final : public Component, public IHoverable {
public:
    static void Describe(Schema<ActorBoneHoverable>& schema);

    void OnHoverEnter() override;
    void OnHoverExit() override;

private:
    void Awake() override;

    Ref<ActorBonePickableAdapter> _boneAdapter;  ///< Left out, the one beside it.
};

}  // namespace fernwick
