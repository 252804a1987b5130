#pragma once

#include "game/player/items/IItem.h"

namespace fernwick {

class ActorBoneHoverable;
class ActorBonePickableAdapter;

/// A guest's bone as the player sees it: something to grab while the guest lies knocked out.
class ActorBoneItem final : public Component, public IItem {
public:
    static void Describe(Schema<ActorBoneItem>& schema);

    bool Available() const override;
    Ref<IHoverable> Hoverable() const override;
    Ref<IThrowable> Throwable() const override { return nullptr; }
    Ref<IInteractable> Interactable() const override;
    Ref<IAttackable> Attackable() const override { return nullptr; }
    Ref<IUsable> Usable() const override { return nullptr; }
    Ref<IExternalUsable> ExternalUsable() const override { return nullptr; }

private:
    void Awake() override;

    Ref<ActorBonePickableAdapter> _boneAdapter;  ///< Left out, these two are the ones beside it.
    Ref<ActorBoneHoverable> _boneHoverable;
};

}  // namespace fernwick
