/*
 * Names the settings of a room's light for documents, works out which part of the floor plan the
 * room covers, and lists the zone with the scene for as long as it is enabled.
 */
#include "engine/render/lighting/LightZone.h"

#include "engine/render/pipeline/RenderScene.h"

namespace engine {

void Ambience::Describe(Schema<Ambience>& schema) {
    schema.Field("sky", &Ambience::sky)
        .Field("ground", &Ambience::ground)
        .Field("key", &Ambience::key)
        .Field("keyDirection", &Ambience::keyDirection);
}

void LightZone::Describe(Schema<LightZone>& schema) {
    schema.Field("bounds", &LightZone::_bounds).Field("ambience", &LightZone::_ambience);
}

Rect LightZone::Area() const {
    // The result follows the world's X and Z axes, whichever way the object is turned.
    const Bounds world = _bounds.Transformed(Owner().LocalToWorld());
    return Rect::FromMinMax(ToXz(world.Min()), ToXz(world.Max()));
}

void LightZone::OnEnable() { GetSystem<RenderScene>().zones.push_back(this); }

void LightZone::OnDisable() { std::erase(GetSystem<RenderScene>().zones, this); }

}  // namespace engine
