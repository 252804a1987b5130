#pragma once

#include "game/grab/reporters/ItemUseReporter.h"

namespace fernwick {

class Actor;
class GyphnoFrog;

/// Tells quests of each guest that the frog puts in a trance.
class GyphnoFrogUseReporter final : public ItemUseReporter {
public:
    static void Describe(Schema<GyphnoFrogUseReporter>& schema);

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnActorAffected(Actor&) { NotifyUsed(); }

    Ref<GyphnoFrog> _gyphnoFrog;
};

}  // namespace fernwick
