#pragma once

#include "engine/physics/Collision.h"
#include "game/player/items/ItemBase.h"

namespace fernwick {

class ParticlesPool;
class Socketable;

/// A piece of pipe: a tool works on it while it is fitted, and the hand takes it once it is loose.
class ToiletTubeItem final : public ItemBase, public ICollisionListener {
public:
    static void Describe(Schema<ToiletTubeItem>& schema);

    bool Available() const override { return Owner().IsActive(); }
    Ref<IInteractable> Interactable() const override;
    Ref<IExternalUsable> ExternalUsable() const override;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void MakeUnattachable();

    Ref<Socketable> _socketable;
    bool _crushed = false;  ///< Once out, it never fits again, and bursts on the first thing that it meets.

    Ref<ParticlesPool> _crushFxPool;
};

}  // namespace fernwick
