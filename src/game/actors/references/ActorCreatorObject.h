#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// One object of an actor as the tool that puts actors together lists it: the object, its components, and whether the
/// tool shows it unfolded and means to use it.
struct ActorCreatorObject {
    explicit ActorCreatorObject(SceneObject* transform);

    std::string name() const { return isNull() ? std::string() : object->Name(); }
    Ref<SceneObject> transform() const { return object; }
    SceneObject* parent() const { return isNull() ? nullptr : object->Parent(); }
    /// The object is missing or destroyed.
    bool isNull() const { return !object; }
    /// Lists what is on the object now.
    void FindComponents();

    Ref<SceneObject> object;
    std::vector<Ref<Component>> components;
    bool isExpanded = false;
    bool isUsing = true;
};

}  // namespace fernwick
