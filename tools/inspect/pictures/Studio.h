#pragma once

#include "engine/render/pipeline/Camera.h"
#include "engine/render/texture/Bitmap.h"

namespace inspect {

struct Geometry {
    std::vector<engine::Vec3> points;
    int triangles = 0;
};

/// What is drawn at and below the object, as it is posed now.
Geometry Measure(const engine::SceneObject& root);

/// A camera and lights for looking at one thing by itself. Needs an `Engine`.
class Studio {
public:
    /// `club` asks for the dim, coloured light of the hall.
    explicit Studio(bool club);

    /// Builds a prefab or model with only the engine's components, and nothing that falls, so that it can be shown
    /// without the services that it needs in the club.
    static engine::SceneObject& Build(const std::string& address);

    /// A square picture that holds all the points. At yaw and pitch 0 the camera stands on their +Z side.
    engine::Bitmap Photograph(std::span<const engine::Vec3> points, engine::Vec2 angles, int side);
    engine::Color Background() const { return _camera.Background(); }

private:
    engine::Camera& _camera;
};

}  // namespace inspect
