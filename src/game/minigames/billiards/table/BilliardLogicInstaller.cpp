#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"
#include "game/minigames/billiards/table/BilliardLogic.h"

namespace fernwick {

/// The table, also as the lock that the guests' throwing asks about.
class BilliardLogicInstaller final : public Installer {
public:
    static void Describe(Schema<BilliardLogicInstaller>& schema) {
        schema.Required("billiardLogic", &BilliardLogicInstaller::_billiardLogic);
    }

    void InstallBindings(Container& services) override {
        services.Bind(_billiardLogic).As<BilliardLogic>().As<IBilliardsLock>();
    }

private:
    Ref<BilliardLogic> _billiardLogic;
};

}  // namespace fernwick
