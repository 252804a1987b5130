#pragma once

#include "game/grab/hints/IHintableTarget.h"

namespace fernwick {

class DissolvePickupFireAffectable;
class Pickup;
class VacuumableObject;

/// A piece of trash that a guest let fall. It is used up once, the first time it is vacuumed or put in the bin, and
/// is whole and grabbable again each time its pool hands it out.
class TrashHintableTarget final : public Component, public IHintableTarget {
public:
    static void Describe(Schema<TrashHintableTarget>& schema);

    /// Marks it used up; only the first time counts.
    void Consume();

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::TrashRemove; }

    Event<TrashHintableTarget&> OnConsumed;

private:
    void Awake() override;
    void OnEnable() override;
    void OnVacuumed(VacuumableObject&) { Consume(); }
    void OnBurnt() { Consume(); }

    Vec3 _hintOffset{0, 0.3f, 0};

    Ref<Pickup> _pickup;
    Ref<VacuumableObject> _vacuumableObject;
    Ref<DissolvePickupFireAffectable> _fireAffectable;
    bool _consumed = false;
};

}  // namespace fernwick
