#pragma once

#include "game/core/tags/ITag.h"

namespace fernwick::Utilities {

/// The object's own, active or not; else the nearest on an active ancestor. Empty when there is none.
template <class T>
Ref<T> TryGetComponentInParent(const SceneObject& object) {
    return object.GetComponentInParent<T>();
}

template <class T>
std::vector<Ref<T>> TryGetComponentsInParent(const SceneObject& object) {
    return object.GetComponentsInParent<T>();
}

/// The outermost one at or above the object.
template <class T>
Ref<T> FindRootParent(const SceneObject& child) {
    const Ref<T> above = child.Parent() ? FindRootParent<T>(*child.Parent()) : nullptr;
    return above ? above : child.GetComponent<T>();
}

/// Throws `MissingReference` when there is none.
SceneObject& FindObjectByTag(TypeReference type, bool includeInactive);
/// By type, and then in hierarchy order; each object once.
std::vector<Ref<SceneObject>> FindObjectsByTag(std::span<const TypeReference> types, bool includeInactive);

/// The first descendant of that name, a child's whole tree coming before its next sibling.
Ref<SceneObject> FindRecursive(const SceneObject& object, std::string_view name);

/// "/Club/Bar/Glass".
inline std::string GetSceneObjectPath(const SceneObject& object) { return "/" + object.Path(); }
/// Throws `MissingReference` when the path names nothing.
SceneObject& GetSceneObjectFromScenePath(std::string_view path);

/// Moves the object below the scene's first root, so that it goes when the scene does.
void ParentToCurrentScene(SceneObject& object);

}  // namespace fernwick::Utilities
