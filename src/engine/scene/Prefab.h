#pragma once

#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"

namespace engine {

/// The description of a tree of objects, with the prefabs and models that it names already merged in.
/// docs/content/prefabs.md has the format.
class Prefab {
public:
    static Asset<Prefab> Load(const AssetAddress& address);
    static Prefab FromData(const Data& description);

    const std::string& Name() const { return _name; }
    const Data& Description() const { return _description; }

    /// Gives the description of the objects in a model file. The renderer supplies it.
    using ModelExpander = Data (*)(const AssetAddress& model);
    static bool SetModelExpander(ModelExpander expander);

private:
    std::string _name = "Object";
    Data _description;
};

/// Builds the prefab's objects, injects them and, where they are active, wakes and enables them.
/// Throws `ContentError` for bad content, and then leaves nothing behind.
SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
/// The objects wake with their root at this world pose.
SceneObject& Instantiate(const Prefab& prefab, const Pose& pose, SceneObject* parent = nullptr);
/// The root starts switched off, so that nothing wakes yet: the way to fill a pool.
SceneObject& InstantiateInactive(const Prefab& prefab, SceneObject* parent = nullptr);

}  // namespace engine
