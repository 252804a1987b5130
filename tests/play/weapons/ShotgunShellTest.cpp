#include "engine/audio/Audio.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/guns/ShotgunShell.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class ShotgunShells : public BothWaysTest {
protected:
    static bool Clinks() { return !Audio::Playing(AudioEventId::Of("sounds/guns#shell_clink")).empty(); }
    /// Takes it off the workbench and throws it down on the floor, listening for a clink while it lands.
    void PutBack(SceneObject& shell) {
        shell.GetComponent<RigidBody>()->Teleport({{10.3f, 0.93f, -11.62f}, Quat()});
        player.Wait(0.8f);
    }
    bool ThrowDown(SceneObject& shell, const std::function<void()>& whileHeld = {}) {
        player.PlaceAt({9.7f, 0, -11.7f}, 90);
        player.LookAt(shell);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.4f);
        EXPECT_TRUE(shell.GetComponent<Pickup>()->CheckIsGrabbed());
        if (whileHeld) whileHeld();
        player.LookAt(player.Position() + Vec3(0.6f, 0, 0));
        player.Press(Verb::Throw);
        bool clinked = false;
        for (int frame = 0; frame < 90 && !clinked; ++frame) {
            player.Wait(1 / 60.0f);
            clinked = Clinks();
        }
        player.Wait(0.6f);
        return clinked;
    }
};
PLAY_BOTH_WAYS(ShotgunShells);

TEST_P(ShotgunShells, ClinkTheFirstTimeTheyLandAndAgainOnceMadeFreshOrSpent) {
    SceneObject& shell = Spawn(R"({"prefab": "prefabs/weapons/shotgun_shell", "position": [10.3, 0.905, -11.62]})");
    player.Wait(0.3f);
    ShotgunShell& shotgunShell = *shell.GetComponent<ShotgunShell>();
    EXPECT_FALSE(shotgunShell.IsUsed());
    // It clinked as it settled on the bench, which is as hard as the floor.
    EXPECT_FALSE(ThrowDown(shell));
    PutBack(shell);
    shotgunShell.ChangeUsedState(false);
    EXPECT_TRUE(ThrowDown(shell));
    PutBack(shell);
    EXPECT_FALSE(ThrowDown(shell)) << "once only";

    // Spent while in the hand, where it touches nothing.
    PutBack(shell);
    EXPECT_TRUE(ThrowDown(shell, [&] { shotgunShell.ChangeUsedState(true); }));
    EXPECT_TRUE(shell.Find("Spent")->IsActive() && !shell.Find("Fresh")->IsActive());
}

// Four lie on the workbench by the shotgun, one of them spent, and stay there until taken.
TEST_P(ShotgunShells, FourLieByTheShotgunOneOfThemSpent) {
    player.PlaceAt({9.6f, 0, -10.3f}, 90);
    player.LookAt(Vec3(10.3f, 0.92f, -10.3f));
    player.Wait(1);
    int spent = 0;
    for (const char* name :
         {"Props/Janitor/Shell1", "Props/Janitor/Shell2", "Props/Janitor/Shell3", "Props/Janitor/Shell4"}) {
        const SceneObject& shell = Player::Find(name);
        EXPECT_NEAR(shell.Position().y, 0.92f, 0.04f) << name << " lies on the bench";
        spent += shell.GetComponent<ShotgunShell>()->IsUsed() ? 1 : 0;
    }
    EXPECT_EQ(spent, 1);
    player.TakePicture("guns_shells_on_bench");
}

}  // namespace
}  // namespace fernwick::test
