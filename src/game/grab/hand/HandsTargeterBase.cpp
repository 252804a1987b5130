/*
 * Lists the settings of the targeters: the base has none of its own, while the head-bound one adds
 * the two goals that its getters return.
 */
#include "game/grab/hand/HandsTargeterBase.h"

namespace fernwick {

void HandsTargeterBase::Describe(Schema<HandsTargeterBase>& schema) { schema.NoSettings(); }

void HandsConstraintTargeter::Describe(Schema<HandsConstraintTargeter>& schema) {
    schema.Extends<HandsTargeterBase>()
        .Field("handGoalDefaultLeft", &HandsConstraintTargeter::_handGoalDefaultLeft)
        .Field("handGoalDefaultRight", &HandsConstraintTargeter::_handGoalDefaultRight);
}

}  // namespace fernwick
