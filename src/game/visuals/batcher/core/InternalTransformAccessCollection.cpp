/*
 * Keeps three parallel lists, in which one index stands for the same object: the object with its
 * last seen pose version, the copied pose, and the moved mark. Every change to the list must
 * therefore be made to all three alike. `Capture` is the step that brings the copies up to date
 * with the live objects.
 */
#include "game/visuals/batcher/core/InternalTransformAccessCollection.h"

#include "game/visuals/batcher/core/ChangeRequestQueue.h"

namespace fernwick {

void InternalTransformAccessCollection::Add(Ref<SceneObject> transform) {
    if (!transform) throw std::invalid_argument("transform");
    _sources.push_back({transform, transform->PoseVersion()});
    _accesses.push_back(UnsafeTransformAccess::Of(*transform));
    _moved.push_back(1);
}

void InternalTransformAccessCollection::AddAll(std::span<const Ref<SceneObject>> transforms) {
    for (const Ref<SceneObject>& transform : transforms) {
        if (transform) Add(transform);
    }
}

void InternalTransformAccessCollection::RemoveAtSwapBack(int index) {
    if (index < 0 || index >= Length()) throw std::out_of_range("index");
    // The last entry takes over the freed index: removing 1 of 5 moves the one at 4 to 1, so
    // indices held elsewhere must follow.
    EraseSwapBack(_sources, index);
    EraseSwapBack(_accesses, index);
    EraseSwapBack(_moved, index);
}

bool InternalTransformAccessCollection::Remove(Ref<SceneObject> transform) {
    const auto found = std::ranges::find(_sources, transform, &Source::object);
    if (!transform || found == _sources.end()) return false;
    RemoveAtSwapBack(static_cast<int>(found - _sources.begin()));
    return true;
}

void InternalTransformAccessCollection::Clear() {
    _sources.clear();
    _accesses.clear();
    _moved.clear();
}

void InternalTransformAccessCollection::Capture() {
    for (size_t i = 0; i < _sources.size(); ++i) {
        const SceneObject* object = _sources[i].object.Get();
        if (!object || object->PoseVersion() == _sources[i].poseVersion) continue;
        _sources[i].poseVersion = object->PoseVersion();
        _accesses[i] = UnsafeTransformAccess::Of(*object);
        // Marks are only set here, so a move stays marked through later captures until the reader
        // clears it.
        _moved[i] = 1;
    }
}

}  // namespace fernwick
