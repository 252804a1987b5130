#pragma once

#include <array>
#include <concepts>
#include <variant>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {
class SceneObject;
}

namespace fernwick {

enum class SitStateType;

/// A key of an actor's scratch values, with the type that is stored under it: reading or writing another type does
/// not compile. A key of `void` is kept free.
template <class T>
struct ActorTempKey {
    int index;
};

/// The keys of an actor's scratch values, each with its type.
struct ActorTempValues {
    using Object = engine::Ref<engine::SceneObject>;

    static constexpr ActorTempKey<Object> LastStayPoint{0};  ///< Where the actor last stood.
    static constexpr ActorTempKey<bool> CanReactToDamage{1};
    static constexpr ActorTempKey<void> CanReactToExternal{2};
    static constexpr ActorTempKey<bool> EndlessKnockout{3};
    static constexpr ActorTempKey<bool> TakePickup{4};
    static constexpr ActorTempKey<void> CanEnterAttackState{5};
    static constexpr ActorTempKey<void> HasThrowableLeft{6};
    static constexpr ActorTempKey<void> HasThrowableRight{7};
    static constexpr ActorTempKey<int> KnockoutsCount{8};
    static constexpr ActorTempKey<bool> IsPlayerCausedKnockout{9};
    static constexpr ActorTempKey<bool> Happiness{10};
    static constexpr ActorTempKey<Object> StandupPoint{11};
    static constexpr ActorTempKey<SitStateType> SitType{12};
    static constexpr ActorTempKey<Object> StartPoint{13};  ///< Where the actor began.
    static constexpr ActorTempKey<bool> Gyphno{14};        ///< Hypnotised.
    static constexpr ActorTempKey<void> SittingChair{15};
    static constexpr ActorTempKey<bool> IsSeated{16};
    static constexpr ActorTempKey<bool> HasBeenInFightState{17};
    static constexpr ActorTempKey<engine::Vec3> StandupGroundPos{18};

    static constexpr int Count = 19;
};

/// Values under `ActorTempValues`, kept in place, so that storing one needs no new memory: a flag, a count, a
/// position, an object or a value of an enumeration. A key that was never written reads as its type's default.
class ActorTempStore {
public:
    /// A value goes in as it is, or as a value that is no number of another kind: a count is not stored as a flag.
    template <class V, class T>
    static constexpr bool Fits = std::convertible_to<V, T> && (std::same_as<std::remove_cvref_t<V>, T> ||
                                                               !std::is_arithmetic_v<std::remove_cvref_t<V>>);

    template <class T>
    T Get(ActorTempKey<T> key) const {
        static_assert(!std::is_void_v<T>, "this key is kept free");
        const Value& value = _values.at(key.index);
        if constexpr (std::is_enum_v<T>) {
            const int* stored = std::get_if<int>(&value);
            return stored ? static_cast<T>(*stored) : T{};
        } else {
            const T* stored = std::get_if<T>(&value);
            return stored ? *stored : T{};
        }
    }
    template <class T, class V>
    requires Fits<V, T>
    void Set(ActorTempKey<T> key, V&& value) {
        Value& slot = _values.at(key.index);
        if constexpr (std::is_enum_v<T>) {
            slot = static_cast<int>(T(value));
        } else {
            slot = T(std::forward<V>(value));
        }
    }

    using Value = std::variant<std::monostate, bool, int, engine::Vec3, engine::Ref<engine::SceneObject>>;

    /// Null when the key is missing.
    template <class T>
    const Value* Find(ActorTempKey<T> key) const {
        const Value& value = _values.at(key.index);
        return std::holds_alternative<std::monostate>(value) ? nullptr : &value;
    }

private:
    std::array<Value, ActorTempValues::Count> _values;
};

}  // namespace fernwick
