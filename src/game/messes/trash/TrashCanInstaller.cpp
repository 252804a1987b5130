/*
 * Makes the bin, the throw system and the income rule for trash available as services. The first
 * two are scene components that the schema requires, while TrashIncome is no component and is
 * bound by its type alone.
 */
#include "engine/scene/services/Installer.h"
#include "game/messes/trash/TrashCan.h"
#include "game/messes/trash/TrashIncome.h"
#include "game/messes/trash/TrashThrowSystem.h"

namespace fernwick {

class TrashCanInstaller final : public Installer {
public:
    static void Describe(Schema<TrashCanInstaller>& schema) {
        schema.Required("trashCan", &TrashCanInstaller::_trashCan)
            .Required("trashThrowSystem", &TrashCanInstaller::_trashThrowSystem);
    }

private:
    void InstallBindings(Container& services) override {
        services.Bind(_trashCan);
        services.Bind(_trashThrowSystem);
        services.BindNew<TrashIncome>();
    }

    Ref<TrashCan> _trashCan;
    Ref<TrashThrowSystem> _trashThrowSystem;
};

}  // namespace fernwick
