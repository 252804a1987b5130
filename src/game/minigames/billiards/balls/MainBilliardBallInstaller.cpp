/*
 * Declares an installer that binds MainBilliardBall under the key "mainBilliardBall"; it adds no
 * behaviour of its own.
 */
#include "engine/scene/services/Installer.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"

namespace fernwick {

class MainBilliardBallInstaller final
    : public ComponentsInstaller<MainBilliardBallInstaller, Binds<"mainBilliardBall", MainBilliardBall>> {};

}  // namespace fernwick
