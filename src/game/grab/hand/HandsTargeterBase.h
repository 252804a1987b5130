#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Knows where each hand wants to be.
class HandsTargeterBase : public Component {
public:
    static void Describe(Schema<HandsTargeterBase>& schema);

    /// Where it rests when nothing draws it away.
    virtual Ref<SceneObject> HandGoalDefaultLeft() const = 0;
    virtual Ref<SceneObject> HandGoalDefaultRight() const = 0;
};

/// For hands that ride on the head, and so never leave their default goals.
class HandsConstraintTargeter final : public HandsTargeterBase {
public:
    static void Describe(Schema<HandsConstraintTargeter>& schema);

    Ref<SceneObject> HandGoalDefaultLeft() const override { return _handGoalDefaultLeft; }
    Ref<SceneObject> HandGoalDefaultRight() const override { return _handGoalDefaultRight; }

private:
    Ref<SceneObject> _handGoalDefaultLeft;
    Ref<SceneObject> _handGoalDefaultRight;
};

}  // namespace fernwick
