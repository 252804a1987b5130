/*
 * Finds scene objects by tag, name or path, and moves an object under the current scene's first
 * root. Looking up a single object by tag or path throws when nothing matches, while the search by
 * name returns an empty reference.
 */
#include "game/core/utilities/HierarchyUtilities.h"

#include "engine/base/Lists.h"
#include "engine/scene/Scenes.h"

namespace fernwick::Utilities {

SceneObject& FindObjectByTag(TypeReference type, bool includeInactive) {
    const std::vector<Ref<SceneObject>> found = FindObjectsByTag({&type, 1}, includeInactive);
    if (found.empty()) throw MissingReference("No object has the tag " + (type.type ? type.type->Name() : "(none)"));
    return *found.front();
}

std::vector<Ref<SceneObject>> FindObjectsByTag(std::span<const TypeReference> types, bool includeInactive) {
    const std::vector<Ref<ITag>> tags = FindComponents<ITag>(includeInactive ? Inactive::Include : Inactive::Skip);
    std::vector<Ref<SceneObject>> found;
    for (const TypeReference& type : types) {
        for (const Ref<ITag>& tag : tags) {
            if (!type.Matches(*tag.As<Component>())) continue;
            const Ref<SceneObject> object = tag->GameObject();
            // An object comes up again when it has several matching tags or matches several types,
            // so it is added only if not yet in the list.
            if (object) AddOnce(found, object);
        }
    }
    return found;
}

Ref<SceneObject> FindRecursive(const SceneObject& object, std::string_view name) {
    for (SceneObject* child : object.Children()) {
        if (child->Name() == name) return child;
        if (const Ref<SceneObject> found = FindRecursive(*child, name)) return found;
    }
    return nullptr;
}

SceneObject& GetSceneObjectFromScenePath(std::string_view path) {
    // Everything up to the first slash is cut: "/Club/Bar" is looked up as "Club/Bar". Without a
    // slash, `npos + 1` wraps to 0 and the whole path is kept.
    const Ref<SceneObject> found = Scenes::Find(path.substr(path.find('/') + 1));
    if (!found) throw MissingReference(fmt::format("No object has the path {}", path));
    return *found;
}

void ParentToCurrentScene(SceneObject& object) {
    const auto roots = Scenes::Roots();
    const auto first =
        std::ranges::find_if(roots, [](const SceneObject* root) { return &root->Services() == &Scenes::Services(); });
    if (first == roots.end()) throw MissingReference("The scene has no objects");
    // The object may itself be that first root, and it cannot become its own parent.
    if (*first != &object) object.SetParent(*first);
}

}  // namespace fernwick::Utilities
