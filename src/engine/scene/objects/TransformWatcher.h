#pragma once

namespace engine {

class SceneObject;

/// What has changed about an object's place in the world.
struct TransformChange {
    bool scaled = false;      ///< Its world scale may differ too.
    bool reparented = false;  ///< It, or an ancestor, has a new parent.
    /// The object that was written to: the watched one or an ancestor.
    const SceneObject* origin = nullptr;
};

/// Is told, inside the call that did it, when an object or one of its ancestors is moved, scaled or re-parented, and
/// when the object's own layer changes. It may read the scene but not change it: note the change and act later.
/// See `SceneObject::Watch`.
class TransformWatcher {
public:
    virtual void OnTransformChanged(TransformChange change) = 0;
    virtual void OnLayerChanged() {}

protected:
    ~TransformWatcher() = default;
};

}  // namespace engine
