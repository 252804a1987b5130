#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"
#include "game/minigames/bowling/lane/BowlingLogic.h"

namespace fernwick {

/// Binds the games room's bowling lane, for its balls, the guests who bowl and the bowling game.
class BowlingLogicInstaller final : public Installer {
public:
    static void Describe(Schema<BowlingLogicInstaller>& schema) {
        schema.Required("bowlingLogic", &BowlingLogicInstaller::_bowlingLogic);
    }

    void InstallBindings(Container& services) override { services.Bind(_bowlingLogic); }

private:
    Ref<BowlingLogic> _bowlingLogic;
};

}  // namespace fernwick
