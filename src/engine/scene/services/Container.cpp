/*
 * Keeps bound objects and answers requests for a type, turning to the parent when nothing here
 * matches. Requests end in `Provide`, which injects a service the first time it is handed out, so
 * injection follows need rather than the order of binding. A service's state only moves forward,
 * from made to injected, initialised and disposed, and the life-cycle passes skip services that
 * are not in the state they expect. `CreatePending` has to run before `InitializePending`, which
 * starts only what has been injected.
 */
#include "engine/scene/services/Container.h"

#include "engine/base/TypeName.h"
#include "engine/scene/services/Service.h"

namespace engine {
namespace {

void Call(Service& service, void (Service::*hook)(), std::string_view name) {
    try {
        (service.*hook)();
    } catch (...) {
        Log::CurrentException(fmt::format("{}::{}", TypeName(typeid(service)), name));
    }
}

}  // namespace

Container::Binding& Container::Binding::AsEverything() {
    _everything = true;
    // Contracts replace the bound type when names are matched, so that type is added as well. Base
    // classes are left to the cast test in `Matches`. A binding from the scene has no instance yet
    // and adds only its declared type.
    if (const Object* instance = _instance) AddContract(typeid(*instance));
    return AddContract(*_boundAs);
}

Container::Binding& Container::Binding::OnRequest() {
    _onRequest = true;
    return *this;
}

Container::Binding& Container::Binding::AddContract(const std::type_info& contract) {
    _contracts.emplace_back(contract);
    return *this;
}

Container::Container(Container* parent) : _parent(parent) {}

Container::~Container() {
    for (auto binding = _bindings.rbegin(); binding != _bindings.rend(); ++binding) {
        if (binding->_service) binding->_service->StopAllRoutines();
        delete binding->_service;
    }
}

Container::Binding& Container::Add(const std::type_info& type, Object* instance) {
    // A new binding can change any earlier answer, a remembered null included. Pointers to older
    // bindings stay valid, since a deque does not move its elements when it grows at the end.
    _answers.clear();
    Binding& binding = _bindings.emplace_back();
    binding._boundAs = &type;
    binding._instance = instance;
    return binding;
}

Container::Binding& Container::AddService(Service* service) {
    // Owned from the start, so that the service is deleted if the check below throws.
    std::unique_ptr<Service> owned(service);
    const std::type_info& type = typeid(*service);
    for (const Binding& other : _bindings) {
        if (other._service && *other._boundAs == type) throw CompositionError(TypeName(type) + " is bound twice");
    }
    Binding& binding = Add(type, service);
    binding._service = owned.release();
    return binding;
}

std::vector<Container::Binding*> Container::Matches(const std::type_info& type, Filter is, bool all) {
    const auto names = [&](const Binding& binding) {
        return binding._contracts.empty() ? *binding._boundAs == type
                                          : std::ranges::count(binding._contracts, std::type_index(type)) > 0;
    };
    // Without `all`, a binding that names the type hides those that merely are one: with one bound
    // `As<Foo>` and another, derived from Foo, `AsEverything`, `ResolveOne` considers the first
    // and `ResolveEvery` returns both.
    const bool widen = all || std::ranges::none_of(_bindings, names);

    std::vector<Binding*> matches;
    for (Binding& binding : _bindings) {
        if (binding._find && !binding._instance) binding._instance = binding._find();
        if (names(binding) || (widen && binding._everything && binding._instance && is(*binding._instance))) {
            matches.push_back(&binding);
        }
    }
    return matches;
}

Object* Container::ResolveOne(const std::type_info& type, Filter is, bool required) {
    auto answer = _answers.find(type);
    if (answer == _answers.end()) {
        const std::vector<Binding*> matches = Matches(type, is, false);
        for (const Binding* match : matches) {
            if (match->_instance != matches[0]->_instance) throw CompositionError(TypeName(type) + " is bound twice");
        }
        answer = _answers.emplace(type, matches.empty() ? nullptr : matches[0]).first;
    }

    if (Binding* binding = answer->second) {
        Object& object = Provide(*binding);
        // `As` takes any class unchecked, so a contract that the object does not fulfil comes out
        // here.
        if (!is(object)) throw CompositionError(fmt::format("{} is no {}", TypeName(typeid(object)), TypeName(type)));
        return &object;
    }
    if (_parent) return _parent->ResolveOne(type, is, required);
    if (required) throw CompositionError(fmt::format("No installer binds {}", TypeName(type)));
    return nullptr;
}

std::vector<Object*> Container::ResolveEvery(const std::type_info& type, Filter is) {
    std::vector<Object*> objects;
    for (Container* container = this; container; container = container->_parent) {
        // Each container provides its own bindings, so a service is injected from where it was
        // bound, not from where it was asked for.
        for (Binding* binding : container->Matches(type, is, true)) objects.push_back(&container->Provide(*binding));
    }
    return objects;
}

Object& Container::Provide(Binding& binding) {
    if (binding._find && !binding._instance) binding._instance = binding._find();
    if (!binding._instance) {
        throw CompositionError(fmt::format("The {} that is bound does not exist", TypeName(*binding._boundAs)));
    }
    if (binding._service && binding._state == Binding::State::Made) {
        // Marked first: services that need one another get each other half-injected.
        binding._state = Binding::State::Injected;
        binding._service->Inject(*this);
        if (_initialized && binding._onRequest) Initialize(binding);
    }
    return *binding._instance;
}

void Container::CreatePending() {
    // By index, because `Inject` may bind more, which invalidates a deque's iterators; what it
    // adds is still reached.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Binding& binding = _bindings[i];
        if (!binding._onRequest) Guarded(TypeName(*binding._boundAs), [&] { Provide(binding); });
    }
}

void Container::InitializePending() {
    // Set before the loop, so that an on-request service first asked for in another's `Initialize`
    // is itself initialised before it is handed over.
    _initialized = true;
    for (size_t i = 0; i < _bindings.size(); ++i) Initialize(_bindings[i]);
}

void Container::Initialize(Binding& binding) {
    // Bindings without a service never leave `Made`, so the null `_service` is not reached below.
    if (binding._state != Binding::State::Injected) return;
    binding._state = Binding::State::Initialized;
    Call(*binding._service, &Service::Initialize, "Initialize");
}

void Container::Tick() {
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (_bindings[i]._state == Binding::State::Initialized) Call(*_bindings[i]._service, &Service::Tick, "Tick");
    }
}

void Container::Dispose() {
    for (size_t i = _bindings.size(); i-- > 0;) {
        Binding& binding = _bindings[i];
        if (binding._state != Binding::State::Initialized) continue;
        binding._state = Binding::State::Disposed;
        Call(*binding._service, &Service::Dispose, "Dispose");
    }
}

}  // namespace engine
