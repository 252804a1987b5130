#pragma once

#include "game/painting/vacuum/VacuumableObject.h"

namespace fernwick {

class ScrapperCleanable;

/// A piece of gum or chocolate that the hand vacuum may take once it has been scraped off.
class ScrapperVacuumableObject final : public VacuumableObject {
public:
    static void Describe(Schema<ScrapperVacuumableObject>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnCleaned(ScrapperCleanable&) { SetVacuumable(true); }

    Ref<ScrapperCleanable> _scrapperCleanable;
};

}  // namespace fernwick
