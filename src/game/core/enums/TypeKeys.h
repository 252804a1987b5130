#pragma once

#include "game/core/enums/ScriptableEnum.h"

namespace fernwick {
namespace type_lists {

struct Pickups {
    static constexpr std::string_view Address = "config/types/pickups";
};
struct Particles {
    static constexpr std::string_view Address = "config/types/particles";
};
struct Actors {
    static constexpr std::string_view Address = "config/types/actors";
};
struct Zones {
    static constexpr std::string_view Address = "config/types/zones";
};
struct Agents {
    static constexpr std::string_view Address = "config/types/agents";
};
struct BatchMaterials {
    static constexpr std::string_view Address = "config/types/batch_materials";
};

}  // namespace type_lists

using PickupTypes = TypeKey<type_lists::Pickups>;
using ParticlesTypes = TypeKey<type_lists::Particles>;
using ActorTypes = TypeKey<type_lists::Actors>;
/// A room or a part of one; 0 is none.
using AreaZoneType = TypeKey<type_lists::Zones>;
/// Who is being tracked by the distance checks; from 1 up.
using CheckAgentType = TypeKey<type_lists::Agents>;
using BatchGroupMaterial = TypeKey<type_lists::BatchMaterials>;

}  // namespace fernwick
