#include "engine/scene/objects/World.h"

#include "engine/base/Random.h"
#include "engine/base/TypeName.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/services/Installer.h"

namespace engine {
namespace {

World* current = nullptr;

void CollectComponents(const SceneObject& object, std::vector<Component*>& components) {
    components.insert(components.end(), object.Components().begin(), object.Components().end());
    for (const SceneObject* child : object.Children()) CollectComponents(*child, components);
}

template <class Step>
void Attempt(const Component& component, std::string_view name, Step step) {
    const Random::Drawing drawing(component);
    try {
        step();
    } catch (...) {
        Log::CurrentException(fmt::format("{}::{} of {}", TypeName(typeid(component)), name, component.Owner().Path()));
    }
}

/// As `SceneObject::Path`, onto the end of `path`.
void AppendPath(const SceneObject& object, std::string& path) {
    if (const SceneObject* parent = object.Parent()) {
        AppendPath(*parent, path);
        path += '/';
    }
    path += object.Name();
}

/// A component's family is its class on its object, and a scene object's is its path: neither moves when something is
/// added elsewhere in the scene, or when things are made in another order.
void SceneFamily(const Object& drawer, std::string& family) {
    if (const auto* component = dynamic_cast<const Component*>(&drawer)) {
        family += FullTypeName(typeid(*component));
        family += " at ";
        AppendPath(component->Owner(), family);
    } else if (const auto* object = dynamic_cast<const SceneObject*>(&drawer)) {
        AppendPath(*object, family);
    } else {
        family += FullTypeName(typeid(drawer));
    }
}

}  // namespace

World::World()
    : _projectServices(std::make_unique<Container>()),
      _sceneServices(std::make_unique<Container>(_projectServices.get())) {
    current = this;
    Random::SetFamilyFinder(SceneFamily);
    // Room for a busy frame's destroyed objects from the start: the first things an evening destroys are often
    // destroyed in the middle of a frame's work (a guest's state ending as he is hit), which should not have to grow
    // the lists: both doomed lists, as they take turns, their components and the hooks that their ends run.
    _doomed.reserve(DoomedRoom);
    _destroying.reserve(DoomedRoom);
    _dyingComponents.reserve(2 * DoomedRoom);
    _changing.reserve(2 * DoomedRoom);
}

World::~World() {
    Random::SetFamilyFinder(nullptr);
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("There is no engine");
    return *current;
}

void World::Awaken(SceneObject& root) { Awaken(std::array{&root}); }

void World::Awaken(std::span<SceneObject* const> roots) {
    std::vector<Component*> components;
    for (const SceneObject* root : roots) CollectComponents(*root, components);
    Compose(components);
}

void World::Awaken(Component& component) { Compose(std::array{&component}); }

void World::Compose(std::span<Component* const> components) {
    std::vector<Container*> installed;
    for (Component* component : components) {
        auto* installer = Cast<Installer>(component);
        if (!installer) continue;
        Container& services = component->Owner().Services();
        if (std::ranges::count(installed, &services) == 0) installed.push_back(&services);
        Attempt(*component, "InstallBindings", [&] { installer->InstallBindings(services); });
    }
    for (Container* services : installed) services->CreatePending();

    for (Component* component : components) {
        Attempt(*component, "Inject", [&] { component->Inject(component->Owner().Services()); });
    }

    const size_t first = _changing.size();
    for (Component* component : components) {
        component->_stage = Component::Stage::Injected;
        _changing.push_back({component->ExecutionOrder(), _changing.size(), component});
    }
    RunActivityHooks(first);
    for (Container* services : installed) services->InitializePending();
}

void World::RefreshActivity(SceneObject& object) {
    const size_t first = _changing.size();
    UpdateActiveFlags(object);
    RunActivityHooks(first);
}

void World::UpdateActiveFlags(SceneObject& object) {
    const bool active = object._activeSelf && !object._dying && (!object._parent || object._parent->_active);
    if (std::exchange(object._active, active) == active) return;
    for (Component* component : object._components) {
        _changing.push_back({component->ExecutionOrder(), _changing.size(), component});
    }
    for (SceneObject* child : object._children) UpdateActiveFlags(*child);
}

// Nothing is freed while hooks run, so plain pointers hold; indices are used because the stack may move.
void World::RunActivityHooks(size_t first) {
    const size_t end = _changing.size();
    std::sort(_changing.begin() + first, _changing.end(), [](const Change& a, const Change& b) {
        return std::tie(a.order, a.position) < std::tie(b.order, b.position);
    });
    for (size_t i = first; i < end; ++i) _changing[i].component->WakeIfDue();
    for (size_t i = first; i < end; ++i) _changing[i].component->Settle();
    _changing.resize(first);
}

// What the victims' hooks doom goes into a round of its own; the two lists trade places.
void World::DestroyDoomed() {
    while (!_doomed.empty()) {
        std::swap(_doomed, _destroying);
        Destroy(_destroying, nullptr);
        _destroying.clear();
    }
}

void World::UnloadScene() {
    Unload(false, *_sceneServices);
    _sceneServices = std::make_unique<Container>(_projectServices.get());
}

void World::UnloadEverything() {
    UnloadScene();
    Unload(true, *_projectServices);
    UnloadScene();
    _sceneServices.reset();
    _projectServices.reset();
}

void World::Unload(bool persistent, Container& services) {
    // A dying object's hooks can leave new roots behind, by dropping what it held or by making an effect.
    for (bool firstRound = true;; firstRound = false) {
        std::vector<Ref<Object>> victims;
        for (SceneObject* root : _roots) {
            if (root->_persistent == persistent) victims.push_back(root);
        }
        if (victims.empty() && !firstRound) break;
        Destroy(victims, &services);
    }
    DestroyDoomed();
}

void World::Destroy(std::span<const Ref<Object>> victims, Container* services) {
    // All of them read as inactive before the first hook runs, so that no hook can wake another.
    const size_t first = _changing.size();
    for (const Ref<Object>& victim : victims) {
        if (const Ref<SceneObject> object = victim.As<SceneObject>()) {
            // What is destroyed in the middle of play may drop what it held, which lives on. A scene that unloads
            // takes all of it, though, and what its hooks drop out of its trees goes in the next round: until then
            // it stays asleep, for it would wake with the scene's services already gone.
            if (services) {
                MarkDying(*object);
            } else {
                object->_dying = true;
            }
            UpdateActiveFlags(*object);
        } else if (const Ref<Component> component = victim.As<Component>()) {
            component->_dying = true;
            _changing.push_back({component->ExecutionOrder(), _changing.size(), component});
        }
    }
    RunActivityHooks(first);
    if (services) {
        Jobs::CompleteAll();
        services->Dispose();
    }

    // The frames' rounds share one list. A scene's unloading, or a destruction that a hook brings about in the middle
    // of another, gathers into a list of its own, so that the shared one keeps no more room than a frame's need.
    std::vector<Component*> ownList;
    std::vector<Component*>& components = !services && _destroyDepth == 0 ? _dyingComponents : ownList;
    ++_destroyDepth;
    const struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{_destroyDepth};
    components.clear();
    for (const Ref<Object>& victim : victims) {
        if (const Ref<SceneObject> object = victim.As<SceneObject>()) CollectComponents(*object, components);
        if (const Ref<Component> component = victim.As<Component>()) components.push_back(component);
    }
    for (Component* component : components) {
        component->_dying = true;
        if (std::exchange(component->_stage, Component::Stage::Loaded) == Component::Stage::Awake) {
            component->Call(&Component::OnDestroy, "OnDestroy");
        }
    }

    for (const Ref<Object>& victim : victims) {
        if (const Ref<SceneObject> object = victim.As<SceneObject>()) Free(*object);
        if (const Ref<Component> component = victim.As<Component>()) Free(*component);
    }
    components.clear();
}

void World::MarkDying(SceneObject& object) {
    object._dying = true;
    for (SceneObject* child : object._children) MarkDying(*child);
}

void World::Free(SceneObject& object) {
    while (!object._children.empty()) Free(*object._children.back());
    object.CountWatchers(-object._watchersAtOrBelow);
    object._watchers.clear();
    while (!object._components.empty()) Free(*object._components.back());
    object.Unlink();
    delete &object;
}

void World::Free(Component& component) {
    SceneObject& owner = component.Owner();
    std::erase(owner._components, &component);
    owner.NoteHierarchyChange();
    component.Expire();
    delete &component;
}

}  // namespace engine
