/*
 * Turns a prefab's description into a tree of objects, and clones trees that already exist. Both
 * work in two passes: the first makes the objects and components, the second fills in settings, so
 * a reference may name something that stands later in the tree. While settings are read, Resolve
 * and Bind turn paths into objects, components and methods, seen from the object in _reading. A
 * path that leads nowhere ends in Dangling, which fails for a whole prefab and yields null for a
 * partial one.
 */
#include "engine/scene/loading/ObjectBuilder.h"

#include "engine/base/TypeName.h"
#include "engine/scene/objects/World.h"

namespace engine {
namespace {

/// The text before and after the first `mark`; the second half is empty without one.
std::pair<std::string_view, std::string_view> Split(std::string_view text, char mark) {
    const size_t at = text.find(mark);
    // "BoxCollider#lid" split at '#' gives "BoxCollider" and "lid"; "BoxCollider" alone gives
    // itself and an empty half.
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

/// What every object and component offers to bindings, without describing it.
const TypeInfo& CommonMethods(const Object& target) {
    // Built once, on the first call; the order of the two entries is what the index in the return
    // statement relies on.
    static const std::array<TypeInfo, 2> methods = [] {
        std::array<TypeInfo, 2> types{{{&typeid(SceneObject)}, {&typeid(Component)}}};
        Schema<SceneObject>(types[0])
            .Method("SetActive", &SceneObject::SetActive)
            .Method("Destroy", &SceneObject::Destroy);
        Schema<Component>(types[1]).Method("SetEnabled", &Component::SetEnabled);
        return types;
    }();
    return methods[typeid(target) == typeid(SceneObject) ? 0 : 1];
}

}  // namespace

SceneObject& ObjectBuilder::Build(const Prefab& prefab, SceneObject* parent, Mode mode) {
    const Data& description = prefab.Description();
    ObjectBuilder builder(mode);
    builder._root = &SceneObject::Create(description.Get("name", prefab.Name()), parent);
    try {
        builder.Fill(*builder._root, description);
        builder.ReadSettings();
    } catch (...) {
        // A failure in either pass would otherwise leave a half-built tree behind.
        World::Current().Discard(*builder._root);
        throw;
    }
    return *builder._root;
}

void ObjectBuilder::Fill(SceneObject& object, const Data& description) {
    description.AllowOnly({"name", "prefab", "model", "position", "rotation", "scale", "layer", "tag", "active",
                           "components", "children", FileRootsKey});
    object._local = {description.Get("position", Vector::Zero), description.Get("rotation", IdentityRotation)};
    object._localScale = description.Get("scale", Vector::One);
    object._tag = description.Get("tag", std::string());
    object._activeSelf = description.Get("active", true);
    // Narrows the value instead of setting it, so an object that is already inactive stays so even
    // if its own switch is on.
    object._active &= object._activeSelf;
    if (description.Has("layer")) {
        object._layer = Layers::Read(description["layer"]);
    } else if (&object != _root) {
        // The parent's layer is settled by now, since Fill sets an object's own layer before it
        // makes the children; a layer thus passes down until a description names another.
        object._layer = object._parent->_layer;
    }
    if (description.Has(FileRootsKey)) _fileRoots[&object] = description[FileRootsKey];

    // The members that these loops see are kept alive by the prefab.
    for (const Data::Member& entry : description["components"].Members()) {
        // An entry set to null makes no component, and likewise no child below.
        if (!entry.value.IsNull()) AddComponent(object, entry);
    }
    for (const auto& [name, child] : description["children"].Members()) {
        if (!child.IsNull()) Fill(SceneObject::Create(name, &object), child);
    }
}

void ObjectBuilder::AddComponent(SceneObject& object, const Data::Member& entry) {
    // Only the part before '#' names the type. The whole key is kept for lookups, so that two
    // components of one type on an object can be told apart.
    const TypeInfo& type = Types::Named(Split(entry.key, '#').first, entry.value);
    std::unique_ptr<Object> made(type.create());
    // Checked while the pointer is still owned here; the static_cast below depends on it.
    if (!Cast<Component>(made.get())) entry.value.Fail(type.Name() + " is not a component");

    Component& component = object.Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    component._enabled = entry.value.Get("enabled", true);
    _pending.push_back({&component, entry.key, entry.value});
    // On a repeated key the first component stays the one that references find.
    _byKey.try_emplace({&object, entry.key}, &component);
}

void ObjectBuilder::ReadSettings() {
    for (const Pending& pending : _pending) {
        // Relative paths in the settings start from this object, so it must be set before Read.
        _reading = &pending.component->Owner();
        pending.component->Type()->Read(pending.settings, dynamic_cast<void*>(pending.component), "enabled");
    }
}

SceneObject& ObjectBuilder::Copy(const SceneObject& original, SceneObject* parent) {
    // CopyTree would otherwise add the copy to the very tree that it is walking.
    if (parent && parent->IsChildOf(original))
        throw std::logic_error(original.Path() + " cannot be cloned into itself");
    CloneMap clones;
    SceneObject& copy = CopyTree(original, parent, clones);
    // Needs the finished map, as a setting may refer to an object or component anywhere in the
    // original.
    CopySettings(original, clones);
    return copy;
}

SceneObject& ObjectBuilder::CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& clones) {
    SceneObject& copy = SceneObject::Create(original._name, parent);
    clones.Add(original, copy);
    copy._local = original._local;
    copy._localScale = original._localScale;
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    copy._active &= copy._activeSelf;

    for (const Component* component : original._components) {
        // One without a description was added by code, which will add it to the copy if that needs one.
        if (!component->Type() || !component->Type()->create) continue;
        Component& twin = copy.Attach(std::unique_ptr<Component>(static_cast<Component*>(component->Type()->create())));
        twin._enabled = component->_enabled;
        clones.Add(*component, twin);
    }
    for (const SceneObject* child : original._children) CopyTree(*child, &copy, clones);
    return copy;
}

void ObjectBuilder::CopySettings(const SceneObject& original, const CloneMap& clones) {
    for (Component* component : original._components) {
        Object* twin = clones.CopyOf(component);
        // A component that CopyTree skipped is not in the map and comes back as itself, so it is
        // passed over here, before its type is used.
        if (twin != component)
            component->Type()->Copy(dynamic_cast<void*>(component), dynamic_cast<void*>(twin), clones);
    }
    for (const SceneObject* child : original._children) CopySettings(*child, clones);
}

Object* ObjectBuilder::Resolve(const Data& path, const std::type_info& wanted, Filter accepts) {
    std::string_view text = path.String();
    // "?..." names what a scene may be without, such as a person of the evening's crowd: when it is missing the
    // reference is left empty.
    const bool mayBeMissing = text.starts_with('?');
    if (mayBeMissing) text.remove_prefix(1);
    const auto [objectPath, componentKey] = Split(text, ':');
    // Only a missing object is forgiven by '?'; if the object is there but the named component is
    // not, the lookup below still ends in Dangling.
    if (mayBeMissing && !FindQuietly(objectPath, path)) return nullptr;
    SceneObject* object = FindObject(objectPath, path);
    if (!object) return nullptr;

    if (!componentKey.empty()) {
        Component* component = FindComponent(*object, componentKey, path);
        if (!component || accepts(*component)) return component;
        // A named component of the wrong type fails even in a partial prefab, unlike one that is
        // missing.
        path.Fail(fmt::format("{} is no {}", componentKey, TypeName(wanted)));
    }
    // Without a component key the object itself is tried first, then its components in order, and
    // the first that fits is taken.
    if (accepts(*object)) return object;
    for (Component* component : object->Components()) {
        if (accepts(*component)) return component;
    }
    return Dangling(path, fmt::format("{} has no {}", object->Path(), TypeName(wanted)));
}

ErasedDelegate ObjectBuilder::Bind(const Data& binding, const std::type_info* offered) {
    if (binding.IsObject()) binding.AllowOnly({"call", "with"});
    const Data call = binding.IsObject() ? binding["call"] : binding;
    const Data argument = binding.IsObject() ? binding["with"] : Data();
    // "Door:Lock.Open" calls Open on the component Lock of Door; "Door:SetActive" has no dot, so
    // the method is looked up on the object itself.
    const auto [objectPath, member] = Split(call.String(), ':');
    const auto [componentKey, componentMethod] = Split(member, '.');

    SceneObject* object = FindObject(objectPath, call);
    if (!object) return {};
    Component* component = componentMethod.empty() ? nullptr : FindComponent(*object, componentKey, call);
    if (!componentMethod.empty() && !component) return {};

    Object& target = component ? static_cast<Object&>(*component) : *object;
    const std::string_view name = component ? componentMethod : member;
    const MethodInfo* method = component ? component->Type()->FindMethod(name) : nullptr;
    // A component's own methods come first, so one of the same name hides the common one.
    if (!method) method = CommonMethods(target).FindMethod(name);
    if (!method) call.Fail(fmt::format("{} offers no method \"{}\"", TypeName(typeid(target)), name));
    // Without a value in "with", the event's argument must be of exactly the parameter's type;
    // nothing is converted.
    if (method->parameter && argument.IsNull() && (!offered || *offered != *method->parameter)) {
        call.Fail("the event has no argument that fits this method; give one in \"with\"");
    }
    return {.owner = target.Handle(), .closure = std::make_shared<MethodInfo::Call>(method->bind(argument))};
}

SceneObject* ObjectBuilder::FindQuietly(std::string_view path, const Data& place) const {
    // "//" is tested before '/', which it also starts with: "//Bar/Stool" is sought from the root
    // of the whole tree, "/Stool" from the root of the file that the path was written in, and
    // "Stool" from the object being read.
    SceneObject* found = path.starts_with("//")  ? _root->Find(path.substr(2))
                         : path.starts_with('/') ? RootOfFile(place.Source()).Find(path.substr(1))
                                                 : _reading->Find(path);
    return found && found->IsChildOf(*_root) ? found : nullptr;
}

SceneObject* ObjectBuilder::FindObject(std::string_view path, const Data& place) const {
    if (SceneObject* found = FindQuietly(path, place)) return found;
    return Dangling(place, fmt::format("there is no object \"{}\", seen from {}", path, _reading->Path()));
}

Component* ObjectBuilder::FindComponent(const SceneObject& object, std::string_view key, const Data& place) const {
    if (const auto found = _byKey.find({&object, key}); found != _byKey.end()) return found->second;
    if (Component* component = object.GetComponentNamed(key)) return component;
    return Dangling(place, fmt::format("{} has no {}", object.Path(), key));
}

SceneObject& ObjectBuilder::RootOfFile(std::string_view file) const {
    // Climbs from the object being read, so the nearest root that lists the file wins when a file
    // is used at several levels. The tree's root needs no entry, being the fallback.
    for (SceneObject* object = _reading; object != _root; object = object->Parent()) {
        const auto files = _fileRoots.find(object);
        if (files != _fileRoots.end() && files->second.Has(file)) return *object;
    }
    return *_root;
}

// Returns nullptr_t so that callers can pass it on as whatever pointer they return.
std::nullptr_t ObjectBuilder::Dangling(const Data& place, std::string_view reason) const {
    if (!IsPartial()) place.Fail(reason);
    return nullptr;
}

}  // namespace engine
