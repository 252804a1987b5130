/*
 * Registers the members of NavMeshSettings with a schema, each under its own name. A setting added
 * to the struct stays unknown to the schema until it is listed here too.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/assets/Schema.h"

namespace engine {

void NavMeshSettings::Describe(Schema<NavMeshSettings>& schema) {
    schema.Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("maxClimb", &NavMeshSettings::maxClimb)
        .Field("maxSlope", &NavMeshSettings::maxSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("minIslandArea", &NavMeshSettings::minIslandArea);
}

}  // namespace engine
