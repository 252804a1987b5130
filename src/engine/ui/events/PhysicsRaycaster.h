#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

/// On a camera: lets pointers reach the nearest collider that it sees, and so the handlers at or above that.
class PhysicsRaycaster final : public Component, public IPointerRaycaster {
public:
    static void Describe(Schema<PhysicsRaycaster>& schema);

    void Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    LayerMask _layers = LayerMask::Everything;
    float _reach = Infinity;  ///< Metres.
};

}  // namespace engine
