#pragma once

#include "game/player/adapters/SwingAdapter.h"

namespace fernwick {

class ItemFinderService;
class PlayerCamera;

/// Works on whatever takes a hammer, and hits everything else.
class HammerAdapter final : public SwingAdapter {
public:
    static void Describe(Schema<HammerAdapter>& schema);

    void StartAttack() override;

    /// Where a swing landed, and the face that it struck: on what takes a hammer at once, on a body when it is hit.
    Event<Vec3, Vec3> OnBlow;

private:
    void Inject(Container& services) override;

    Vec3 PointOn(SceneObject& target) const;

    Ref<ItemFinderService> _itemFinderService;
    Ref<PlayerCamera> _camera;
};

}  // namespace fernwick
