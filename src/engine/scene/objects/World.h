#pragma once

#include "engine/scene/objects/ComponentUpdater.h"
#include "engine/scene/services/Container.h"

namespace engine {

/// Owns every scene object and the two outer containers, and takes objects through their lives. Internal to the
/// engine: game code works through `SceneObject`, `Scenes` and `Instantiate`.
class World {
public:
    World();
    ~World();

    static World& Current();

    std::span<SceneObject* const> Roots() const { return _roots; }
    ComponentUpdater& Updater() { return _updater; }
    Container& ProjectServices() { return *_projectServices; }
    Container& SceneServices() { return *_sceneServices; }
    Container& ServicesOfRoot(const SceneObject& root) {
        return root._persistent ? ProjectServices() : SceneServices();
    }

    /// Installs, injects, wakes and enables objects whose settings have just been read.
    void Awaken(std::span<SceneObject* const> roots);
    void Awaken(SceneObject& root);
    void Awaken(Component& component);

    /// Passes a change of an object's active flag or parent down its tree, and runs the hooks.
    void RefreshActivity(SceneObject& object);

    void DestroyLater(Object& objectOrComponent) { _doomed.push_back(objectOrComponent); }
    void DestroyDoomed();
    /// Frees objects that were built but never awakened.
    void Discard(SceneObject& root) { Free(root); }

    /// Ends all but the persistent objects, and gives the next scene an empty container.
    void UnloadScene();
    void UnloadEverything();

private:
    friend class SceneObject;

    void Compose(std::span<Component* const> components);
    void UpdateActiveFlags(SceneObject& object);
    /// Runs the hooks of the components that were pushed on `_changing` from this position on.
    void RunActivityHooks(size_t first);
    /// Disables everything, then tells everything, and only then frees it.
    void Destroy(std::span<const Ref<Object>> victims, Container* services);
    void Unload(bool persistent, Container& services);
    /// The object and all below it, wherever a hook may move them before they are freed.
    void MarkDying(SceneObject& object);
    void Free(SceneObject& object);
    void Free(Component& component);

    std::vector<SceneObject*> _roots;
    ComponentUpdater _updater;
    std::unique_ptr<Container> _projectServices;
    std::unique_ptr<Container> _sceneServices;
    static constexpr size_t DoomedRoom = 32;
    std::vector<Ref<Object>> _doomed;
    /// The doomed of the round being destroyed, and their components: lists that keep their room from round to round.
    std::vector<Ref<Object>> _destroying;
    std::vector<Component*> _dyingComponents;
    int _destroyDepth = 0;

    struct Change {
        int order;
        size_t position;
        Component* component;
    };
    /// A stack: hooks switch other objects, whose components go on top.
    std::vector<Change> _changing;
};

}  // namespace engine
