#pragma once

#include "bake/geometry/Outline.h"

namespace bake {

/// A point of a lathe's profile. The surface lies to the right of the way from one to the next.
struct ProfilePoint {
    Vec2 position;  ///< Radius and height.
    Finish finish;  ///< Of the band from here to the next point.
};

struct LatheSettings {
    int sides = 12;
    float arc = 360;      ///< Degrees swept, centred on +Z.
    float crease = 50;    ///< The profile's corners are sharp from this many degrees on.
    bool closed = false;  ///< The profile is a loop.
};

/// Sweeps the profile about +Y.
PolyMesh MakeLathe(const std::vector<ProfilePoint>& profile, const LatheSettings& settings);

/// Centred. Each bevel is rounded in `steps` facets, and shaded as if it were truly round.
PolyMesh MakeBox(Vec3 size, float bevel, int steps);

/// The outline lies in X and Y and the depth is centred on Z. Without depth there is only the front, facing +Z.
PolyMesh MakeExtrusion(const Outline& outline, float depth, float bevel, float crease);

/// Facing +Z, with a picture that reads the right way round from there.
PolyMesh MakeQuad(Vec2 size);

enum class TubeCaps { Flat, Round, None };

struct TubePoint {
    Vec3 position;
    float radius = 0;
};

struct TubeSettings {
    int sides = 6;
    TubeCaps caps = TubeCaps::Flat;
    bool closed = false;
    float flatten = 1;  ///< Thickness over width; below 1 the tube is a strap.
    Vec3 up;            ///< The way its flat side faces at the start; zero for any.
};

PolyMesh MakeTube(std::vector<TubePoint> points, const TubeSettings& settings);

}  // namespace bake
