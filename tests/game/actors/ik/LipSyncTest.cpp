/*
 * Plays a voice line through a guest's LipSync and measures, frame by frame, how far the jaw turns
 * from its rest. The resting rotation has to be taken before Say, since Open() gives the angle
 * from it.
 */
#include "../ActorBodyTest.h"
#include "engine/scene/Scenes.h"
#include "game/actors/ik/LipSync.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"

namespace fernwick {
namespace {

class LipSyncing : public ActorBodyTest {
protected:
    LipSyncing() {
        actor = &NewGuest({0, 0, 3}, R"("ActorCullingModule": {}, "LipSync": {"jaw": "**/Jaw"},
            "LipSyncModule": {"lipSync": ".:LipSync"})");
        jaw = actor->Owner().Find("**/Jaw");
        RunFrames(2);
    }

    /// Degrees by which the jaw is open beyond its pose at rest.
    float Open() const { return Angle(jaw->LocalRotation() * Vector::Forward, rest * Vector::Forward); }

    Actor* actor = nullptr;
    Ref<SceneObject> jaw;
    Quat rest = IdentityRotation;
};

TEST_F(LipSyncing, TheJawMovesWithTheLineAndClosesAfterIt) {
    rest = jaw->LocalRotation();
    const Asset<Sound> line = Sound::Load(AssetAddress::Parse("voices/announcer#spill"));
    ASSERT_TRUE(line->Event() && !line->Event()->jaw.Keys().empty());
    LipSync& lips = *actor->Owner().GetComponent<LipSync>();
    lips.Say(Scenes::Services().Resolve<IAudioService>()->PlaySound(line, Vec3(0, 1.5f, 3)), line->Event()->jaw);

    float widest = 0;
    // Whole degrees: a jaw that snaps open and hangs there adds only a few values, while five or
    // more mean it moves.
    std::set<int> openings;
    // The clock bound ends the loop even if speaking never stops; the closing check below then
    // fails.
    while (lips.IsSpeaking() && Time::Now() < 10) {
        RunFrames();
        widest = Max(widest, Open());
        openings.insert(RoundToInt(Open()));
    }
    EXPECT_GT(widest, 8) << "the mouth opens";
    EXPECT_GT(openings.size(), 4u) << "and moves, rather than hanging open";
    EXPECT_LE(widest, 20.5f);
    RunFrames(2);
    EXPECT_LT(Open(), 0.5f) << "and closes when the line is over";
}

}  // namespace
}  // namespace fernwick
