/*
 * While the pressed flag is set, each fixed step casts the nozzle rays in order and soaks the
 * stain belonging to the first hit. Press and UnPress change the flag and the particles together;
 * OnPressed and OnUnpressed touch the particles alone, so a caller that uses those gets a cloud
 * that soaks nothing.
 */
#include "game/painting/agent/CleaningSpray.h"

#include "engine/scene/Time.h"
#include "game/painting/agent/AgentCleanable.h"

namespace fernwick {

void CleaningSpray::Describe(Schema<CleaningSpray>& schema) {
    schema.Field("pressFx", &CleaningSpray::_pressFx)
        .Field("cleanSpeed", &CleaningSpray::_cleanSpeed)
        .Required("hitLayer", &CleaningSpray::_hitLayer)
        .Field("hitTriggerLayer", &CleaningSpray::_hitTriggerLayer)
        .Required("hitPoints", &CleaningSpray::_hitPoints)
        .Field("hitPointDistance", &CleaningSpray::_hitPointDistance);
}

void CleaningSpray::Press() {
    _isPressed = true;
    OnPressed();
}

void CleaningSpray::UnPress() {
    _isPressed = false;
    OnUnpressed();
}

void CleaningSpray::OnPressed() {
    if (_pressFx) _pressFx->Play();
}

void CleaningSpray::OnUnpressed() {
    if (_pressFx) _pressFx->Stop();
}

void CleaningSpray::FixedUpdate() {
    if (!_isPressed) return;
    const std::optional<RaycastHit> hit = SprayHit();
    if (!hit) return;
    // Scaled by the step's length, so a second of steady hits hands over _cleanSpeed in total,
    // whatever the step rate.
    if (const Ref<AgentCleanable> stain = AgentCleanable::FindFrom(*hit->collider))
        stain->UpdateFullness(Time::FixedStep * _cleanSpeed);
}

std::optional<RaycastHit> CleaningSpray::SprayHit() const {
    for (const Ref<SceneObject>& point : _hitPoints) {
        const Ray ray{point->Position(), point->Forward()};
        // Triggers are cast first, so a trigger wins even over a nearer solid on the same ray.
        if (auto hit = Physics::Raycast(ray, _hitPointDistance, {_hitTriggerLayer, Triggers::Hit})) return hit;
        if (auto hit = Physics::Raycast(ray, _hitPointDistance, {_hitLayer, Triggers::Ignore})) return hit;
    }
    return std::nullopt;
}

}  // namespace fernwick
