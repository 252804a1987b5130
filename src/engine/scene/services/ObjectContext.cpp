#include "engine/scene/services/ObjectContext.h"

#include "engine/scene/objects/World.h"

namespace engine {

void ObjectContext::Describe(Schema<ObjectContext>& schema) { schema.NoSettings(); }

Container& ObjectContext::Services() {
    // Its parent is never another context: objects move between those, and could outlive theirs.
    if (!_services) _services = std::make_unique<Container>(&World::Current().ServicesOfRoot(Owner().Root()));
    return *_services;
}

void ObjectContext::OnDestroy() { Services().Dispose(); }

}  // namespace engine
