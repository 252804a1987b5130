#pragma once

#include <any>
#include <unordered_map>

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

/// Values of any type under `ActorTempValues`. Reading a key that is missing, or holds another type, gives the
/// type's default.
class ActorTempStore {
public:
    template <class T>
    T Get(ActorTempValues key) const {
        const std::any* value = Find(key);
        const T* typed = value ? std::any_cast<T>(value) : nullptr;
        return typed ? *typed : T{};
    }
    template <class T>
    void Set(ActorTempValues key, T value) {
        _values[key] = std::move(value);
    }
    /// Null when the key is missing.
    const std::any* Find(ActorTempValues key) const {
        const auto found = _values.find(key);
        return found != _values.end() ? &found->second : nullptr;
    }
    void Clear() { _values.clear(); }

private:
    std::unordered_map<ActorTempValues, std::any> _values;
};

}  // namespace fernwick
