#pragma once

#include <array>
#include <typeinfo>
#include <variant>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {
class SceneObject;
}

namespace fernwick {

/// Keys of an actor's scratch values. The comment says what is stored under each; a key without one is kept free.
enum class ActorTempValues {
    LastStayPoint = 0,     ///< `Ref<SceneObject>`: where the actor last stood.
    CanReactToDamage = 1,  ///< bool
    CanReactToExternal = 2,
    EndlessKnockout = 3,  ///< bool
    TakePickup = 4,       ///< bool
    CanEnterAttackState = 5,
    HasThrowableLeft = 6,
    HasThrowableRight = 7,
    KnockoutsCount = 8,          ///< int
    IsPlayerCausedKnockout = 9,  ///< bool
    Happiness = 10,              ///< bool
    StandupPoint = 11,           ///< `Ref<SceneObject>`
    SitType = 12,                ///< `SitStateType`
    StartPoint = 13,             ///< `Ref<SceneObject>`: where the actor began.
    Gyphno = 14,                 ///< bool: hypnotised.
    SittingChair = 15,
    IsSeated = 16,             ///< bool
    HasBeenInFightState = 17,  ///< bool
    StandupGroundPos = 18,     ///< `Vec3`
};

/// Values under `ActorTempValues`, kept in place, so that storing one needs no new memory: a flag, a count, a
/// position, an object or a value of an enumeration. Reading a key that is missing, or holds another type, gives the
/// type's default.
class ActorTempStore {
public:
    template <class T>
    T Get(ActorTempValues key) const {
        const Value& value = _values.at(static_cast<size_t>(key));
        if constexpr (std::is_enum_v<T>) {
            const auto* stored = std::get_if<EnumValue>(&value);
            return stored && *stored->type == typeid(T) ? static_cast<T>(stored->value) : T{};
        } else {
            const T* stored = std::get_if<T>(&value);
            return stored ? *stored : T{};
        }
    }
    template <class T>
    void Set(ActorTempValues key, T value) {
        Value& slot = _values.at(static_cast<size_t>(key));
        if constexpr (std::is_enum_v<T>) {
            slot = EnumValue{&typeid(T), static_cast<int>(value)};
        } else {
            slot = std::move(value);
        }
    }
    void Clear() { _values.fill({}); }

    struct EnumValue {
        const std::type_info* type;
        int value;
    };
    using Value =
        std::variant<std::monostate, bool, int, float, engine::Vec3, engine::Ref<engine::SceneObject>, EnumValue>;

    /// Null when the key is missing.
    const Value* Find(ActorTempValues key) const {
        const Value& value = _values.at(static_cast<size_t>(key));
        return std::holds_alternative<std::monostate>(value) ? nullptr : &value;
    }

private:
    std::array<Value, static_cast<size_t>(ActorTempValues::StandupGroundPos) + 1> _values;
};

}  // namespace fernwick
