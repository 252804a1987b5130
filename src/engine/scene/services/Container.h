#pragma once

#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/objects/ComponentSearch.h"

namespace engine {

class Service;

/// A service is missing, bound twice or ambiguous.
class CompositionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Hands out services by type. What it lacks it asks of its parent: an actor's container of the scene's, and that of
/// the project's.
class Container {
    using Filter = bool (*)(Object&);

public:
    /// One bound object. Unless told otherwise it answers for the type that it was bound as.
    class Binding {
    public:
        /// Answers for this class or interface in place of its own type. Several calls add up.
        template <class Contract>
        Binding& As() {
            return AddContract(typeid(Contract));
        }
        /// Answers for its run-time class, and for every base class and interface of it.
        Binding& AsEverything();
        /// A new service is neither injected nor initialised until somebody asks for it.
        Binding& OnRequest();

    private:
        friend class Container;
        enum class State { Made, Injected, Initialized, Disposed };

        Binding& AddContract(const std::type_info& contract);

        std::vector<std::type_index> _contracts;
        const std::type_info* _boundAs = nullptr;
        Ref<Object> _instance;
        Object* (*_find)() = nullptr;
        Service* _service = nullptr;  ///< Owned.
        State _state = State::Made;
        bool _everything = false;
        bool _onRequest = false;
    };

    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Binds an object that somebody else owns, usually a component.
    template <class T>
    Binding& Bind(const Ref<T>& instance) {
        return Add(typeid(T), instance.Handle().Get());
    }
    template <class T>
    Binding& Bind(T* instance) {
        return Bind(Ref<T>(instance));
    }
    /// Makes and owns a `Service`. Doing so twice for one class is an error.
    template <class T, class... Args>
    Binding& BindNew(Args&&... arguments) {
        return AddService(new T(std::forward<Args>(arguments)...));
    }
    /// Binds the first component of this type in the scene, inactive objects included.
    template <class T>
    Binding& BindFromScene() {
        Binding& binding = Add(typeid(T), nullptr);
        binding._find = [] { return FindComponent<T>(Inactive::Include).Handle().Get(); };
        return binding;
    }

    /// Throws `CompositionError` when nothing is bound.
    template <class T>
    Ref<T> Resolve() {
        return Cast<T>(ResolveOne(typeid(T), &Is<T>, true));
    }
    /// Empty when nothing is bound.
    template <class T>
    Ref<T> TryResolve() {
        return Cast<T>(ResolveOne(typeid(T), &Is<T>, false));
    }
    /// In order of binding, this container's before its parent's.
    template <class T>
    std::vector<Ref<T>> ResolveAll() {
        std::vector<Ref<T>> all;
        for (Object* object : ResolveEvery(typeid(T), &Is<T>)) all.push_back(Cast<T>(object));
        return all;
    }
    /// Resolves each of these references: `services.Fill(_audio, _updates);`
    template <class... T>
    void Fill(Ref<T>&... references) {
        ((references = Resolve<T>()), ...);
    }

    // The engine takes the services through their lives with these.
    void CreatePending();
    void InitializePending();
    void Tick();
    void Dispose();

private:
    template <class T>
    static bool Is(Object& object) {
        return Cast<T>(&object) != nullptr;
    }

    Binding& Add(const std::type_info& type, Object* instance);
    Binding& AddService(Service* service);
    Object* ResolveOne(const std::type_info& type, Filter is, bool required);
    std::vector<Object*> ResolveEvery(const std::type_info& type, Filter is);
    /// Those that name the type outright or, failing that and with `all`, those that merely are one.
    std::vector<Binding*> Matches(const std::type_info& type, Filter is, bool all);
    Object& Provide(Binding& binding);
    void Initialize(Binding& binding);

    Container* _parent;
    std::deque<Binding> _bindings;
    /// Answers so far; null where this container has none.
    std::unordered_map<std::type_index, Binding*> _answers;
    bool _initialized = false;
};

}  // namespace engine
