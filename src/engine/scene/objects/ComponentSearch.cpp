/*
 * Walks the components of an object, its parents, its children or the whole scene and hands each
 * to a visitor. The visitor's true ends the walk at every level, and its findings gather behind
 * the untyped result pointer.
 */
#include "engine/scene/objects/ComponentSearch.h"

#include "engine/scene/Component.h"
#include "engine/scene/objects/World.h"

namespace engine::detail {
namespace {

struct Searcher {
    Inactive inactive;
    bool (*visit)(Object&, void*);
    void* result;

    bool On(const SceneObject& object) const {
        return std::ranges::any_of(object.Components(),
                                   [&](Component* component) { return visit(*component, result); });
    }
    bool Below(std::span<SceneObject* const> objects) const {
        return std::ranges::any_of(objects, [&](const SceneObject* object) {
            // An inactive object that is skipped takes everything below it along.
            return (inactive == Inactive::Include || object->IsActive()) && (On(*object) || Below(object->Children()));
        });
    }
    bool Above(const SceneObject& object) const {
        for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent()) {
            // Here an inactive parent is passed over, but the climb goes on.
            if ((inactive == Inactive::Include || parent->IsActive()) && On(*parent)) return true;
        }
        return false;
    }
};

}  // namespace

void Search(const SceneObject* start, SearchScope scope, Inactive inactive, bool (*visit)(Object&, void*),
            void* result) {
    const Searcher searcher{inactive, visit, result};
    if (scope == SearchScope::Scene) {
        // The only scope that leaves start unused, so it may be null here.
        searcher.Below(World::Current().Roots());
    } else if (!searcher.On(*start)) {
        if (scope == SearchScope::Parents) searcher.Above(*start);
        if (scope == SearchScope::Children) searcher.Below(start->Children());
    }
}

}  // namespace engine::detail
