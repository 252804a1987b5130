#pragma once

#include "game/messes/cycle/Mess.h"

namespace fernwick {

class VacuumableObject;

/// A little heap of litter on the floor: loose pieces for the hand vacuum. Each time it is laid out it shows a random
/// share of its pieces, strewn anew.
class SmallTrashPack final : public Mess {
public:
    static void Describe(Schema<SmallTrashPack>& schema);

    bool IsInClearProcess() const { return _isInClearProcess; }
    bool IsReseted() const { return _isReseted; }
    void SetIsReseted(bool reseted) { _isReseted = reseted; }
    bool IsCleared() const override { return _isInClearProcess; }
    const std::vector<Ref<VacuumableObject>>& Pieces() const { return _vacuumableObjects; }

    /// Every piece back where it lay at the start, and then strewn again.
    void ResetState();
    void Randomize();
    /// Shown again after being hidden, it is laid out afresh as it was last strewn and falls to rest from there.
    void SetShown(bool shown) override;

    Event<SmallTrashPack&> OnClearedPart;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnInitialize() override { _isReseted = false; }
    void OnReset() override { ResetState(); }
    void OnPieceCleared(VacuumableObject&);
    /// Lets the piece fall to rest from where it is, whatever froze it.
    static void Release(VacuumableObject& piece);

    float _trashCapacity = 1;  ///< The chance that each piece is there, from 0 to 1.

    std::vector<Ref<VacuumableObject>> _vacuumableObjects;
    std::vector<Pose> _startPoses;
    std::vector<Pose> _strewnPoses;  ///< Where each piece was put by the last strewing, before it fell to rest.
    bool _isReseted = false;
    bool _isInClearProcess = false;
};

}  // namespace fernwick
