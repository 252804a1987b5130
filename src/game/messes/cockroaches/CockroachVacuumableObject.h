#pragma once

#include "game/painting/vacuum/VacuumableObject.h"

namespace fernwick {

class Cockroach;

/// A cockroach in the vacuum's pull stops running, and once swallowed it is dead, without a squash or a sound.
class CockroachVacuumableObject final : public VacuumableObject {
public:
    static void Describe(Schema<CockroachVacuumableObject>& schema);

    void ResetState() override;
    void UpdateSuckProgress() override;

private:
    void Awake() override;
    void OnSucked() override;

    bool _isStoped = false;
    Ref<Cockroach> _cockroach;
};

}  // namespace fernwick
