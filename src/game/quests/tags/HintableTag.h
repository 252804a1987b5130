#pragma once

#include "game/core/tags/ITag.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/dirt/Dirt.h"

namespace fernwick {

class ArticulateActivator;
class SocketBase;
class Socketable;

/// A tag that a task marker can point at, from its own object.
class HintableTag : public Component, public ITag, public IHintableTarget {
public:
    static void Describe(Schema<HintableTag>& schema);

    Ref<SceneObject> GameObject() const override { return Owner(); }
    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return _incomeType; }

protected:
    Vec3 _hintOffset{0, 0.3f, 0};  ///< Metres from the object to the marker.
    IncomeType _incomeType = IncomeType::None;
};

/// Marks a button, lever or slider, and leads to its activator.
class ArticulateActivatorHintableTag : public HintableTag {
public:
    static void Describe(Schema<ArticulateActivatorHintableTag>& schema);
    Ref<fernwick::ArticulateActivator> ArticulateActivator() const { return _articulateActivator; }
    IncomeType GetIncomeType() const override { return IncomeType::None; }

private:
    void Awake() override;
    Ref<fernwick::ArticulateActivator> _articulateActivator;
};

/// Marks something that breaks.
class BreakableHintableTag : public HintableTag {
public:
    static void Describe(Schema<BreakableHintableTag>& schema) { schema.Extends<HintableTag>(); }
};

/// Marks a pickup that a quest is about.
class PickupHintableTag : public HintableTag {
public:
    static void Describe(Schema<PickupHintableTag>& schema) { schema.Extends<HintableTag>(); }
};

/// Marks the item side of a socket, and leads to it.
class SocketableHintableTag : public HintableTag {
public:
    static void Describe(Schema<SocketableHintableTag>& schema);
    Ref<fernwick::Socketable> Socketable() const { return _socketable; }
    IncomeType GetIncomeType() const override { return IncomeType::None; }

private:
    void Awake() override;
    Ref<fernwick::Socketable> _socketable;
};

/// Marks a socket, and leads to it.
class SocketHintableTag : public HintableTag {
public:
    static void Describe(Schema<SocketHintableTag>& schema);
    Ref<SocketBase> Socket() const { return _socket; }
    IncomeType GetIncomeType() const override { return IncomeType::None; }

private:
    void Awake() override;
    Ref<SocketBase> _socket;
};

/// A tag that only names its object.
class ObjectTag : public Component, public ITag {
public:
    static void Describe(Schema<ObjectTag>& schema) { schema.NoSettings(); }
    Ref<SceneObject> GameObject() const override { return Owner(); }
};

/// Marks a stain of one kind.
class DirtHintableTag : public ObjectTag {
public:
    static void Describe(Schema<DirtHintableTag>& schema);
    fernwick::DirtType DirtType() const { return _dirtType; }

private:
    fernwick::DirtType _dirtType = fernwick::DirtType::Shit;
};

class DoorTag : public ObjectTag {
public:
    static void Describe(Schema<DoorTag>& schema) { schema.Extends<ObjectTag>(); }
};

class ToiletHintableTag final : public ObjectTag {
public:
    static void Describe(Schema<ToiletHintableTag>& schema) { schema.Extends<ObjectTag>(); }
};

}  // namespace fernwick
