/*
 * Names a light's settings for documents and keeps the scene's list of lights in step with which
 * are enabled.
 */
#include "engine/render/lighting/Light.h"

#include "engine/render/pipeline/RenderScene.h"

namespace engine {

void Light::Describe(Schema<Light>& schema) {
    schema.Field("type", &Light::_type)
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("range", &Light::_range)
        .Field("spotAngle", &Light::_spotAngle)
        .Field("confined", &Light::_confined)
        .Method("SetIntensity", &Light::SetIntensity);
}

void Light::OnEnable() { GetSystem<RenderScene>().lights.push_back(this); }

// The list holds bare pointers, so a light has to leave it when it is disabled.
void Light::OnDisable() { std::erase(GetSystem<RenderScene>().lights, this); }

}  // namespace engine
