#pragma once

#include <span>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine::physics {

/// The convex wrapping of a cloud of points, moved so that its bounds are centred on the origin.
struct Hull {
    struct Face {
        Vec3 normal;
        std::vector<int> corners;  ///< In order around the face.
    };

    explicit Hull(std::span<const Vec3> cloud);

    Bounds bounds;  ///< Of the cloud as it was given.
    std::vector<Vec3> points;
    std::vector<Face> faces;
    std::vector<std::vector<int>> facesAtPoint;

    float volume = 0;
    Vec3 centroid;
    Mat3 spread{0};  ///< The covariance of its volume about the centroid.

    int Furthest(Vec3 direction) const;

private:
    void AddFace(std::vector<int> corners, Vec3 inside);
    void MeasureVolume();
};

}  // namespace engine::physics
