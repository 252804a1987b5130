#pragma once

#include "engine/scene/Component.h"

namespace engine {

namespace physics {
class World;
}

/// What bodies, colliders and joints share. Their changes are only noted, and reach the simulation together before
/// the next step or query, so a setting may be written any number of times a frame.
class PhysicsComponent : public Component {
protected:
    /// The order in which changes are handed over.
    enum class Role { Body, Collider, Joint };

    explicit PhysicsComponent(Role role) : _role(role) {}

    /// Ahead of all game code, so that it finds physics ready in its own `Awake` and `OnEnable`.
    static constexpr int OrderOf(Role role) { return -30000 + static_cast<int>(role); }
    static physics::World& Simulation();
    /// Hands over the changes of all components.
    static void SyncAll();

    virtual void Sync() = 0;
    void RequestSync();
    /// As `RequestSync`, when only the object has moved and every setting stands.
    void RequestSyncOfPose();
    /// Whether anything but a move was asked for since the last time that this was asked.
    bool TakeChangedSettings() { return std::exchange(_settingsChanged, false); }

    /// Logs and refuses a value that is not finite.
    template <class T>
    bool Accept(const T& value, std::string_view what) const {
        if constexpr (requires { IsFinite(value); }) {
            if (!IsFinite(value)) return Refuse(what);
        }
        return true;
    }
    bool Refuse(std::string_view what) const;

    template <class T>
    void Change(T& setting, const std::type_identity_t<T>& value, std::string_view what) {
        if (setting == value || !Accept(value, what)) return;
        setting = value;
        RequestSync();
    }
    /// For a bound, where infinity means that there is none.
    void ChangeBound(float& setting, float value, std::string_view what);

private:
    friend class PhysicsSystem;

    Role _role;
    bool _syncRequested = false;
    bool _settingsChanged = true;
};

}  // namespace engine
