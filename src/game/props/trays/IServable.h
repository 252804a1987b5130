#pragma once

#include "game/core/Game.h"

namespace engine {
class Collider;
}

namespace fernwick {

class ObjectActivityController;
class ServTray;

/// What a serving tray carries: a drink or a plate that rides on it asleep, and is set down again.
class IServable {
public:
    virtual SceneObject& Transform() const = 0;
    /// The item's bottom, which is put onto a tray's point.
    virtual Ref<SceneObject> ServPoint() const = 0;
    virtual Ref<ObjectActivityController> GetObjectActivityController() const = 0;
    virtual const std::vector<Ref<Collider>>& Colliders() const = 0;
    /// Makes it as new before it is served again.
    virtual void Refresh() = 0;
    virtual void Serv(ServTray& servTray, bool setAsChild) = 0;
    virtual void UnServ() = 0;

protected:
    ~IServable() = default;
};

/// A part of a servable item that has something to reset when the item is served anew.
class IServItemListener {
public:
    virtual void Refresh() = 0;

protected:
    ~IServItemListener() = default;
};

}  // namespace fernwick
