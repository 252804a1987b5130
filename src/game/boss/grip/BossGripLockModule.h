#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class Actor;
class ActorBonePickableAdapter;
class IQuestContainer;
class QuestSystem;

/// Keeps the player from taking hold of the boss, and so from carrying him off, while the tutorial runs.
class BossGripLockModule final : public ActorModule {
public:
    static void Describe(Schema<BossGripLockModule>& schema);

    void InitializeModule() override {}
    /// Every hold on the boss, hidden ones too; for authoring.
    void FindGrips();
    void ApplyLock();
    bool IsLocked() const;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    void OnQuestCompletedFor(IQuestContainer& container);

    std::vector<Ref<ActorBonePickableAdapter>> _grips;  ///< What the hand takes him by: his bones.

    Ref<QuestSystem> _questSystem;  ///< Optional.
    Ref<Actor> _actor;

    bool _isSubscribed = false;
};

}  // namespace fernwick
