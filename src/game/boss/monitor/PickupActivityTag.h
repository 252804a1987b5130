#pragma once

#include "game/core/Game.h"

namespace fernwick {

class GripBase;
class Pickup;
class PlayerActivityMonitor;
enum class HandType;

/// Marks an item whose taking up counts as work, such as a cleaning tool or a piece of litter.
class PickupActivityTag final : public Component {
public:
    static void Describe(Schema<PickupActivityTag>& schema) { schema.NoSettings(); }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    void OnGrabbed(GripBase& grip, HandType hand);

    Ref<PlayerActivityMonitor> _activityMonitor;  ///< Optional.
    Ref<Pickup> _pickup;
};

}  // namespace fernwick
