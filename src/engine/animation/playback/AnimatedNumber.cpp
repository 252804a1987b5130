/*
 * Resolves a property name to the number behind it and a setter for later writes. `Find` picks a
 * helper by what stands before the first dot, and each setter tests a captured reference when
 * called, so it may outlive its target. A name that leads nowhere gives nothing.
 */
#include "engine/animation/playback/AnimatedNumber.h"

#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace engine {
namespace {

AnimatedNumber Activity(Ref<SceneObject> object) {
    // On and off count as 1 and 0, and a blend between them switches at a half: 0.49 turns the
    // object off, 0.5 on.
    return {float(object->IsActiveSelf()), [object](float value) {
                if (object) object->SetActive(value >= 0.5f);
            }};
}

std::optional<AnimatedNumber> Shape(Ref<SkinnedMeshRenderer> renderer, std::string name) {
    const int found = renderer ? renderer->BlendShapeIndex(name) : -1;
    if (found < 0) return std::nullopt;

    // Looked up each time, as the mesh may be swapped for one whose shapes come in another order.
    return AnimatedNumber{renderer->BlendShapeWeight(found), [renderer, name](float weight) {
                              const int index = renderer ? renderer->BlendShapeIndex(name) : -1;
                              if (index >= 0) renderer->SetBlendShapeWeight(index, weight);
                          }};
}

std::optional<AnimatedNumber> Setting(Ref<Component> component, std::string_view name) {
    const FieldInfo* field = component ? component->Type()->FindField(name) : nullptr;
    if (!field || *field->operations->type != typeid(float)) return std::nullopt;

    // The cast yields the start of the whole object, whichever base the reference points to.
    // `setting` then points into the component, so the setter has to test the reference before it
    // writes.
    float* setting = static_cast<float*>(field->In(dynamic_cast<void*>(component.Get())));
    return AnimatedNumber{*setting, [component, setting](float value) {
                              if (!component) return;
                              *setting = value;
                              component->OnSettingAnimated();
                          }};
}

}  // namespace

std::optional<AnimatedNumber> AnimatedNumber::Find(SceneObject& object, std::string_view property) {
    if (property == "active") return Activity(object);
    const size_t dot = property.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view owner = property.substr(0, dot);
    const std::string_view name = property.substr(dot + 1);
    if (owner == "shape") return Shape(object.GetComponent<SkinnedMeshRenderer>(), std::string(name));
    return Setting(object.GetComponentNamed(owner), name);
}

}  // namespace engine
