#pragma once

#include "game/quests/core/QuestTask.h"

namespace fernwick {

class DistanceCheckArea;
class ItemUseReporter;
class ItemUseReporterRegistry;
class ZoneHintableTarget;

/// Counts uses of the items of the chosen kinds, as their use reporters tell them, up to the task's step count. Items
/// that come and go while it runs, pooled ones too, are found through the scene's registry of reporters, and every
/// usable one is marked. Uses go on counting while the task is hidden. Each launch of the quest counts from nought.
class UseItemTask : public QuestTask {
public:
    static void Describe(Schema<UseItemTask>& schema);

    void OnRegisterQuest(bool) override {}
    void InitializeTask() override;
    void StartTask() override;
    void ShowTask() override;
    void HideTask() override { ReleaseAllHints(); }
    void CompleteTask() override;
    void ReleaseTask() override;

    std::span<const Ref<ItemUseReporter>> TargetReporters() const { return _targetReporters; }

protected:
    void Inject(Container& services) override;

    /// Whether a use by this reporter counts; every use does here.
    virtual bool CountsUse(const ItemUseReporter&) const { return true; }
    virtual void MakeHints();
    virtual void ReleaseAllHints();

private:
    bool IsTargeted(const ItemUseReporter& reporter) const;
    bool IsGoalReached() const { return SubTaskCompletedCount() >= TaskData().SubTaskCount; }
    void ListenTo(ItemUseReporter& reporter, bool on);
    void ListenToReporters(bool on);
    void ListenToRegistry(bool on);
    void RemakeHints();
    void OnItemUsed(ItemUseReporter& sender);
    void OnReporterRegistered(ItemUseReporter& reporter);
    void OnReporterUnregistered(ItemUseReporter& reporter);

    std::vector<PickupTypes> _itemTypes;  ///< Empty takes every kind.

    Ref<ItemUseReporterRegistry> _registry;
    std::vector<Ref<ItemUseReporter>> _targetReporters;
    std::vector<Ref<IHintableTarget>> _itemHints;
    bool _isListeningToRegistry = false;
};

/// As `UseItemTask`, but only uses made with the item inside a zone's box count, and the zone is marked too.
class UseItemInZoneTask final : public UseItemTask {
public:
    static void Describe(Schema<UseItemInZoneTask>& schema);

    bool IsZoneHinted() const { return _zoneHinted != nullptr; }

private:
    bool CountsUse(const ItemUseReporter& reporter) const override;
    void MakeHints() override;
    void ReleaseAllHints() override;

    Ref<DistanceCheckArea> _zoneArea;
    Ref<ZoneHintableTarget> _zoneHintTarget;  ///< None: no zone marker.
    Ref<IHintableTarget> _zoneHinted;
};

}  // namespace fernwick
