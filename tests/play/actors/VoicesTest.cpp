#include "engine/scene/Time.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/skins/ActorSkinModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/messes/dirt/Dirt.h"
#include "play/support/FilmStrip.h"
#include "play/support/VomitingGuestTest.h"

namespace fernwick::test {
namespace {

/// A punk in the hall who throws up again and again, and groans about it when the player comes near.
class Voices : public VomitingGuestTest {
protected:
    Voices() : VomitingGuestTest({3, 0, -7}) {
        // The club dresses those who are there when it opens; one who comes later wears the look it came in.
        guest->GetModule<ActorSkinModule>()->KeepPresentLook();
        voice = guest->GetModule<VoicelineModule>();
        jaw = guest->Owner().Find("Body/**/Jaw");
        voice->OnVoicelineStarted.Add(&listener, [&] { ++lines; });
    }

    float JawOpening() const { return SignedDegrees(ToEuler(jaw->LocalRotation()).x); }

    Ref<VoicelineModule> voice;
    Ref<SceneObject> jaw;
    struct Listener : Object {
    } listener;
    int lines = 0;
};

TEST_F(Voices, AVomitingGuestGroansOnceThePlayerComesNearAndItsJawMovesWithTheLine) {
    ASSERT_TRUE(player.WaitUntil([&] { return vomit->TargetDirt() && Vomits(); }, 15));
    EXPECT_NE(voice->ResolveVoiceId(), VoiceId::None) << "its skin has told its voice";
    EXPECT_EQ(lines, 0) << "silent on the way";

    // The player walks up to where it is going, round the tables on the way, and waits for it there.
    const Vec3 spot = vomit->TargetDirt()->Owner().Position();
    ASSERT_TRUE(player.WalkNear(spot + Normalized(Flat(player.Position() - spot)) * 1.4f, 0.3f));
    ASSERT_TRUE(player.WaitUntil([&] { return lines > 0; }, 10)) << "it groans as it doubles over";
    const Ref<SceneObject> head = guest->GetModule<BodyReferencesModule>()->HeadPoint();
    player.LookAt(head->Position());

    std::vector<Bitmap> film;
    float widest = 0;
    std::set<int> openings;
    const float start = Time::Now();
    int frame = 0;
    while (voice->IsVoicelineActive() && Time::Now() < start + 4) {
        widest = Max(widest, JawOpening());
        openings.insert(RoundToInt(JawOpening()));
        if (film.size() < 12 && frame++ % 6 == 0)
            film.push_back(Player::TakePicture(fmt::format("voices_frame_{}", film.size())));
        player.Wait(1.0f / 60);
    }
    SaveFilmStrip("voices_vomiting", film);
    EXPECT_GT(widest, 8) << "the jaw opens";
    EXPECT_GT(openings.size(), 4u) << "and moves with the words";
    player.Wait(0.6f);
    EXPECT_LT(std::abs(JawOpening()), 1) << "and shuts after the line";
    player.Wait(3);
    EXPECT_EQ(lines, 1) << "one groan a time";
}

}  // namespace
}  // namespace fernwick::test
