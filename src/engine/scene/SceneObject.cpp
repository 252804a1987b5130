/*
 * Keeps the tree of objects consistent: who is whose child, in what order, and which counts and
 * versions follow from that. An object stands either in its parent's list or, without a parent, in
 * the world's list of roots, and Siblings picks the right one by the current parent. Link and
 * Unlink are the pair through which an object enters and leaves a list, and they keep the parent's
 * watcher count and hierarchy version in step. Waking, activity and destruction are handed to the
 * World.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/loading/ObjectBuilder.h"
#include "engine/scene/objects/Moves.h"
#include "engine/scene/objects/World.h"
#include "engine/scene/services/ObjectContext.h"

namespace engine {
namespace {

// Searches depth first, starting with the object itself, so a match deep under the first child
// wins over a shallow one under the second.
SceneObject* FindAtAnyDepth(const SceneObject& object, std::string_view path) {
    if (const Ref<SceneObject> found = object.Find(path)) return found;
    for (const SceneObject* child : object.Children()) {
        if (SceneObject* found = FindAtAnyDepth(*child, path)) return found;
    }
    return nullptr;
}

bool IsOrExtends(const TypeInfo& type, std::string_view name) {
    return type.Name() == name ||
           std::ranges::any_of(type.bases, [&](const TypeInfo* base) { return IsOrExtends(*base, name); });
}

}  // namespace

SceneObject::SceneObject(std::string name, SceneObject* parent) : _name(std::move(name)) {
    Link(parent);
    // Under an inactive parent the object starts inactive, though its own switch is on.
    _active = !parent || parent->_active;
}

SceneObject::~SceneObject() { NoteSceneMove(); }

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    // The pointer is not lost: the constructor has put the object into its parent's children or
    // the world's roots.
    return *new SceneObject(std::move(name), parent);
}

SceneObject& SceneObject::Clone(SceneObject* parent) const {
    SceneObject& copy = ObjectBuilder::Copy(*this, parent);
    World::Current().Awaken(copy);
    return copy;
}

void SceneObject::Destroy() { World::Current().DestroyLater(*this); }

void SceneObject::KeepAcrossScenes() {
    if (_parent) throw std::logic_error(Path() + " is no root, and so cannot outlive its scene");
    _persistent = true;
}

std::string SceneObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void SceneObject::SetLayer(int layer) {
    // LayerMask shifts a 32-bit one by this number, which is undefined from 32 upwards and for
    // negatives.
    if (layer < 0 || layer >= Layers::Count) throw std::out_of_range(fmt::format("There is no layer {}", layer));
    if (std::exchange(_layer, layer) == layer) return;
    for (TransformWatcher* watcher : _watchers) watcher->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) return;
    if (_changeMark) ChangeMark::Raise(_changeMark);
    World::Current().RefreshActivity(*this);
}

SceneObject& SceneObject::Root() { return _parent ? _parent->Root() : *this; }

void SceneObject::SetParent(SceneObject* parent, Keep keep) {
    if (parent == _parent) return;
    // IsChildOf is true for the object itself, so it cannot become its own parent either.
    if (parent && parent->IsChildOf(*this)) throw std::logic_error(Path() + " cannot become its own descendant");

    // The world values are read while the old parent is still linked. With no turning or scaling,
    // an object at x = 12 that moves under a parent at x = 10 gets a local x of 2.
    if (keep == Keep::WorldPose) {
        const Pose pose = WorldPose();
        const Vec3 scale = WorldScale();
        _local = !parent
                     ? pose
                     : Pose{parent->InverseTransformPoint(pose.position), Inverse(parent->Rotation()) * pose.rotation};
        _localScale = parent ? SafeDivide(scale, parent->WorldScale()) : scale;
    }
    // Must come before Unlink, since Root climbs through the old parent. A child that leaves a
    // persistent tree to become a root stays persistent; under a parent the flag is cleared, as
    // the root's decides.
    _persistent = !parent && Root()._persistent;
    Unlink();
    Link(parent);
    Changed({.scaled = true, .reparented = true});
    // The new ancestors may be switched on or off differently from the old ones.
    World::Current().RefreshActivity(*this);
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts places after the object was taken out. In A, B, C, moving A to 1 leaves B,
    // C and then gives B, A, C; an index of 9 is clamped to 2, the last place.
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
    if (_parent) _parent->NoteHierarchyChange();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const std::string_view step = path.substr(0, path.find('/'));
    // Skips the slash, if there is one. For "Arm/Hand" the rest is "Hand"; for "Arm" the start is
    // capped at 3, as substr throws beyond the end.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));

    if (step == ".") return Find(rest);
    if (step == "..") return _parent ? _parent->Find(rest) : nullptr;
    if (step == "**") return FindAtAnyDepth(*this, rest);
    // Follows just the first child of that name: if it lacks the rest of the path, a later
    // namesake is not tried.
    const auto child = std::ranges::find(_children, step, &SceneObject::_name);
    return child != _children.end() ? (*child)->Find(rest) : nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = Attach(std::move(component));
    Awaken(added);
    return added;
}

Ref<Component> SceneObject::GetComponentNamed(std::string_view typeName) const {
    for (Component* component : _components) {
        const TypeInfo* type = component->Type();
        // A component without a type description can be matched by its exact class name alone, not
        // by a base's.
        if (type ? IsOrExtends(*type, typeName) : TypeName(typeid(*component)) == typeName) return component;
    }
    return nullptr;
}

Container& SceneObject::Services() const {
    if (const Ref<ObjectContext> context = GetComponent<ObjectContext>()) return context->Services();
    return _parent ? _parent->Services() : World::Current().ServicesOfRoot(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    // Looked up by the object's actual class, not by Component. It may be null, which
    // GetComponentNamed allows for.
    component->_type = Types::Find(typeid(*component));
    _components.push_back(component.release());
    NoteHierarchyChange();
    return *_components.back();
}

void SceneObject::Awaken(Component& component) { World::Current().Awaken(component); }

void SceneObject::Link(SceneObject* parent) {
    // Set before Siblings is called, which chooses the list by it.
    _parent = parent;
    Siblings().push_back(this);
    if (!parent) return;
    // The object brings the watchers of its whole subtree: with 3 at or below it the parent gains
    // 3, and Unlink later passes -3.
    parent->CountWatchers(_watchersAtOrBelow);
    parent->NoteHierarchyChange();
}

void SceneObject::Unlink() {
    // Must happen while the parent is still set, or the world's roots would be searched instead.
    std::erase(Siblings(), this);
    if (!_parent) return;
    _parent->CountWatchers(-_watchersAtOrBelow);
    std::exchange(_parent, nullptr)->NoteHierarchyChange();
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : World::Current()._roots;
}

void SceneObject::NoteHierarchyChange() {
    // Climbs to the root, so that whoever compares the version of an ancestor notices a change far
    // below it.
    for (SceneObject* object = this; object; object = object->_parent) ++object->_hierarchyVersion;
}

}  // namespace engine
