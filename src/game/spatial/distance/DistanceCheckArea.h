#pragma once

#include "engine/base/Geometry.h"
#include "game/core/enums/TypeKeys.h"
#include "game/spatial/distance/DistanceCheckElement.h"

namespace fernwick {

enum class AreaFormType { Sphere, Box };

/// What an area is for.
enum class AreaFunction {
    Any = -1,
    None,
    GameZoneArea,                   ///< A room, or a part of one.
    ActivityPresenceArea,           ///< Wakes the objects in it.
    ActivityPrepareToPresenceArea,  ///< Wakes those that need an earlier warning.
    BatchingArea,
    ActivityZoneArea,
    HumanPresenceArea,
};

/// A sphere or a box that notices agents. Its object's local scale is its size: for a sphere, X is the diameter.
/// When it is disabled, the agents inside are not told that they have left.
class DistanceCheckArea final : public DistanceCheckElement {
public:
    static void Describe(Schema<DistanceCheckArea>& schema);

    AreaFormType FormType() const { return _formType; }
    AreaFunction Function() const { return _function; }
    AreaZoneType ZoneType() const { return _zoneType; }

    /// Takes no account of rotation.
    Bounds GetWorldBounds() const { return Bounds::FromCenterSize(Owner().Position(), Owner().LocalScale()); }

private:
    void OnEnable() override;
    void OnDisable() override;

    AreaFormType _formType = AreaFormType::Sphere;
    AreaFunction _function = AreaFunction::None;
    AreaZoneType _zoneType{0};
};

}  // namespace fernwick
