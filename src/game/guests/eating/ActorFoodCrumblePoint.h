#pragma once

#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"

namespace fernwick {

class PersistentUpdateService;
class VacuumableObject;

/// The crumbs of one meal: it stands where they lie for the hints, follows them as they are scattered, and counts as
/// cleared once the meal is over and the last of them has been vacuumed up.
class ActorFoodCrumblePoint final : public Component, public IHintableTarget {
public:
    static void Describe(Schema<ActorFoodCrumblePoint>& schema) { schema.NoSettings(); }

    /// More than a meal lets fall: the crumbs' pool holds 24. The lists have room for them from the start, since the
    /// guests who sit down to eat begin at once.
    static constexpr size_t MostCrumbs = 32;

    /// Any group cleared: one pays.
    static Event<>& OnAnyCrumbsCleared();

    bool IsCleared() const { return _isCleared; }
    bool IsSpawning() const { return _isSpawning; }
    int ActiveCrumbCount() const { return _activeCrumbCount; }

    /// Ignores none or a destroyed one.
    void RegisterCrumb(Ref<VacuumableObject> crumb);
    /// A meal begins: the crumbs of earlier ones are forgotten.
    void BeginSpawning();
    /// The meal is over; with every crumb gone already, the group is cleared now.
    void EndSpawning();
    void CompleteHint() { Complete(); }
    /// Forgets every crumb.
    void Clear();

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return {0, 0.3f, 0}; }
    IncomeType GetIncomeType() const override { return IncomeType::CrumbeRemove; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Clear(); }

    void UpdateStep(float deltaTime);
    void OnCrumbDisabled(VacuumableObject& crumb);
    Routine PickNextCrumb();
    void Complete();

    Ref<PersistentUpdateService> _updates;
    bool _isCleared = false;
    std::vector<Ref<VacuumableObject>> _trackedCrumbs;
    std::vector<Ref<VacuumableObject>> _listening;  ///< Those still lying about.
    std::vector<int> _listeningHandOuts;            ///< Beside `_listening`: how often the pool had handed each out.
    int _activeCrumbCount = 0;
    bool _isSpawning = false;
    Ref<SceneObject> _followCrumb;
    RoutineHandle _pickNext;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
