#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

/// The light that is everywhere in a room. Each colour is what a white surface looks like in that light alone.
struct Ambience {
    static void Describe(Schema<Ambience>& schema);

    Color sky = Color::FromRgb(0x9C98B8);     ///< On what faces up.
    Color ground = Color::FromRgb(0x78688C);  ///< On what faces down.
    Color key = Color::FromRgb(0xD6D0BC);     ///< Added in steps, on what faces the key light.
    Vec3 keyDirection{-0.45f, 0.75f, 0.5f};   ///< Towards the key light.
};

/// A room's lighting: a light probe that holds over an area of the floor plan, at every height, and the bounds of the
/// lights that stand in it. Neighbouring zones blend where they meet; outside all of them the nearest counts.
class LightZone final : public Component {
public:
    static void Describe(Schema<LightZone>& schema);

    /// In world X and Z.
    Rect Area() const;
    const Ambience& GetAmbience() const { return _ambience; }
    void SetAmbience(const Ambience& ambience) { _ambience = ambience; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Bounds _bounds = Bounds::FromCenterSize({}, Vec3(10));  ///< In the object's space, from wall to wall.
    Ambience _ambience;
};

}  // namespace engine
