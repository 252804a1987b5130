#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Point, Spot };

/// A pool of coloured light. It casts no shadows, but stays within the `LightZone` that it stands in.
class Light final : public Component {
public:
    static void Describe(Schema<Light>& schema);

    LightType Kind() const { return _type; }
    void SetKind(LightType type) { _type = type; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    float Range() const { return _range; }
    void SetRange(float metres) { _range = metres; }
    float SpotAngle() const { return _spotAngle; }
    void SetSpotAngle(float degrees) { _spotAngle = degrees; }
    bool IsConfined() const { return _confined; }

private:
    void OnEnable() override;
    void OnDisable() override;

    LightType _type = LightType::Point;
    Color _color = Color::White;
    float _intensity = 1;   ///< At 1, a white wall right beside it takes on its colour.
    float _range = 5;       ///< Metres at which it has faded to nothing.
    float _spotAngle = 50;  ///< Degrees across the cone, which points along the object's forward axis.
    bool _confined = true;  ///< Off lets it shine through the walls of its zone.
};

}  // namespace engine
