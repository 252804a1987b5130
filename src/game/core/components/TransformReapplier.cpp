/*
 * Copies world poses from one tree to another by matching names. Both trees are flattened the same
 * way, and objects without a namesake get no pose of their own.
 */
#include "game/core/components/TransformReapplier.h"

namespace fernwick {
namespace {

/// The object and the active ones below it, parents first.
std::vector<SceneObject*> Flatten(SceneObject& object) {
    std::vector<SceneObject*> objects{&object};
    for (SceneObject* child : object.Children()) {
        // An inactive child hides its whole branch, even active objects in it.
        if (child->IsActiveSelf()) std::ranges::copy(Flatten(*child), std::back_inserter(objects));
    }
    return objects;
}

}  // namespace

void TransformReapplier::Describe(Schema<TransformReapplier>& schema) { schema.NoSettings(); }

void TransformReapplier::SaveColliderTransforms() {
    _savedPoses.clear();
    for (SceneObject* object : Flatten(Owner())) _savedPoses.emplace_back(object, object->WorldPose());
}

void TransformReapplier::Apply(SceneObject& target) {
    if (_savedPoses.empty()) return;
    const std::vector<SceneObject*> models = Flatten(target);
    for (SceneObject* object : Flatten(Owner())) {
        // Where names repeat, the first in parents-first order wins.
        const auto namesake = std::ranges::find(models, object->Name(), &SceneObject::Name);
        // Parents come first because moving one carries its children along.
        if (object != &Owner() && namesake != models.end()) object->SetWorldPose((*namesake)->WorldPose());
    }
}

}  // namespace fernwick
