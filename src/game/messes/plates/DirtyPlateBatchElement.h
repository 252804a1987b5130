#pragma once

#include "game/visuals/batcher/groups/ManagedBatchGroup.h"

namespace fernwick {

/// A plate's place in the merged plates of its area. It stays out while the plate is dirty, since only its own
/// renderer shows the dirt and the wiping, and while something else holds it out, as the dishwasher does with the
/// plates in its basket. Each change is announced to the groups once.
class DirtyPlateBatchElement final : public ManagedBatchElement {
public:
    static void Describe(Schema<DirtyPlateBatchElement>& schema);

    bool IsDirtyExcluded() const { return _dirtySleep; }
    /// Either reason keeps it out.
    bool IsHeldOut() const { return _externalSleep || _dirtySleep; }
    void SetExternalSleep(bool sleep);
    void SetDirtyBatchExclusion(bool excluded);
    void ForceWake() override { SetExternalSleep(false); }
    void ForceSleep() override { SetExternalSleep(true); }
    void RefreshGroupMembership() { Refresh(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    bool _externalSleep = false;
    bool _dirtySleep = false;
    bool _reportedSleeping = true;
};

/// Merges the clean plates that rest in one area, and turns away the dirty ones.
class DirtyPlateBatchGroup final : public ManagedBatchGroup {
public:
    static void Describe(Schema<DirtyPlateBatchGroup>& schema);

private:
    bool Takes(const ManagedBatchElement& element) const override;
    bool Admits(const ManagedBatchElement& element) const override;
};

}  // namespace fernwick
