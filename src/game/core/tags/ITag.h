#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A component whose class marks its object as a target for quests.
class ITag {
public:
    virtual ~ITag() = default;
    virtual Ref<SceneObject> GameObject() const = 0;
};

/// A tag class chosen in content, where it is written by name: one whose components are `ITag`s.
struct TypeReference {
    const TypeInfo* type = nullptr;

    static TypeReference FromData(const Data& name);

    /// True for the class itself and for those whose `Describe` extends it.
    bool Matches(const Component& component) const;
};

}  // namespace fernwick
