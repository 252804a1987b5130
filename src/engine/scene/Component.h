#pragma once

// Brings in what nearly every component needs: settings, events, services, routines, the log and the clock.
#include "engine/assets/Schema.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/routines/RoutineHost.h"
#include "engine/scene/services/Container.h"

namespace engine {

/// A piece of behaviour on a `SceneObject`. It lives through these hooks, each optional:
///
///   settings are read -> Inject -> Awake -> OnEnable -> Start -> updates -> OnDisable -> OnDestroy
///
/// Everything that is loaded together is injected before any of it wakes, and wakes before any of it is enabled.
/// Waking waits until the object is first active. An exception ends only the hook that threw it.
class Component : public RoutineHost, public ComponentSearch<Component> {
public:
    SceneObject& Owner() const { return *_owner; }

    bool IsEnabled() const { return _enabled; }
    /// Runs `OnEnable` or `OnDisable` before it returns. Routines go on.
    void SetEnabled(bool enabled);
    /// True from just before `OnEnable` until just before `OnDisable`.
    bool IsActiveAndEnabled() const { return _running; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();

    /// Null for a class without a `Describe`.
    const TypeInfo* Type() const { return _type; }
    /// Told after a clip has written one of its settings straight to it, with no setter to see the change.
    virtual void OnSettingAnimated() {}

protected:
    /// Takes services from the container, on inactive objects too. Those services may not be ready for use yet.
    virtual void Inject(Container&) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Runs once, before the first update.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Runs only if `Awake` has. Whatever is being destroyed along with this can still be reached.
    virtual void OnDestroy() {}

    // A component that does not override one of these is called once and then costs nothing. So there is no need
    // to pass the call on to this class, and doing so would end the updates.
    virtual void FixedUpdate() { _wanted[Fixed] = false; }
    virtual void Update() { _wanted[Regular] = false; }
    virtual void LateUpdate() { _wanted[Late] = false; }

    /// Listens to an event of `source` until this component is next disabled, so that `OnEnable` says it once and
    /// `OnDisable` need not undo it:
    ///
    ///     void OnEnable() override { ListenWhileEnabled(_incomeLogic, &IncomeLogic::OnIncomeRegistered, &Self::Pay); }
    ///
    /// `listener` is a method of this component's class or a function. Nothing is left to undo when `source` goes
    /// first. A missing `source` throws, as using the reference would. Call it while enabled, from `OnEnable` or
    /// later: before the component has woken that is an error, and while it is disabled it does nothing.
    template <class Source, class Owner, class... Args, class Listener>
    requires std::is_base_of_v<Owner, Source>
    void ListenWhileEnabled(const Ref<Source>& source, Event<Args...> Owner::*event, Listener listener) {
        ListenWhileEnabled(*source, event, std::move(listener));
    }
    template <class Source, class Owner, class... Args, class Listener>
    requires std::is_base_of_v<Owner, Source>
    void ListenWhileEnabled(Source& source, Event<Args...> Owner::*event, Listener listener) {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            using Self = typename MethodOf<Listener>::Type;
            Tether(HandleOf(&source), source.*event, Delegate<Args...>(static_cast<Self*>(this), listener));
        } else {
            Tether(HandleOf(&source), source.*event, Delegate<Args...>(this, std::move(listener)));
        }
    }
    /// The same, for an event that no object owns and that outlives every component, such as the input's own or one
    /// that a class keeps for all its objects: `ListenWhileEnabled(Input::OnModeChanged(), &Self::ShowKeys)`.
    template <class... Args, class Listener>
    void ListenWhileEnabled(Event<Args...>& event, Listener listener) {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            using Self = typename MethodOf<Listener>::Type;
            Tether({}, event, Delegate<Args...>(static_cast<Self*>(this), listener));
        } else {
            Tether({}, event, Delegate<Args...>(this, std::move(listener)));
        }
    }

private:
    template <class Method>
    struct MethodOf;
    template <class Result, class Class, class... Args>
    struct MethodOf<Result (Class::*)(Args...)> {
        using Type = Class;
    };
    template <class Result, class Class, class... Args>
    struct MethodOf<Result (Class::*)(Args...) const> {
        using Type = Class;
    };

    /// What `ListenWhileEnabled` has to undo.
    struct Listening {
        ObjectHandle source;
        EventBase* event;
        ErasedDelegate listener;
    };

    friend class ComponentSearch<Component>;
    friend class ComponentUpdater;
    friend class ObjectBuilder;
    friend class SceneObject;
    friend class World;

    enum UpdateKind { Fixed, Regular, Late, UpdateKindCount };
    enum class Stage : uint8_t { Loaded, Injected, Waking, Awake };

    const SceneObject& SearchOrigin() const { return *_owner; }
    bool CanRunRoutines() const final { return _owner->IsActive() && !_dying; }
    int ExecutionOrder() const { return _type ? _type->executionOrder : 0; }

    void Call(void (Component::*hook)(), const char* name);
    void Tether(ObjectHandle source, EventBase& event, ErasedDelegate listener);
    void WakeIfDue();
    /// Enables or disables it, to match its flag and its object. Safe to call at any time, from its own hooks too.
    void Settle();

    SceneObject* _owner = nullptr;
    const TypeInfo* _type = nullptr;
    Stage _stage = Stage::Loaded;
    bool _enabled = true;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    std::array<bool, UpdateKindCount> _wanted{true, true, true};
    std::array<bool, UpdateKindCount> _listed{};
    std::vector<Listening> _listening;
};

}  // namespace engine
