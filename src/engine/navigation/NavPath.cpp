/*
 * Adds up the distances between successive corners; fewer than two give 0.
 */
#include "engine/navigation/NavPath.h"

namespace engine {

float NavPath::Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
    return length;
}

}  // namespace engine
