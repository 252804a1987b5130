#include "engine/animation/Animator.h"
#include "engine/render/pipeline/Camera.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/IFightState.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/boss/monitor/PlayerActivityMonitor.h"
#include "game/boss/nag/BossNagState.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/cockroaches/Cockroach.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/cockroaches/RandomizedPathRepeater.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/fires/TrashFireLogic.h"
#include "game/messes/posters/Poster.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/messes/scraper/ScrapperCleanablesLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "game/painting/progress/PaintableContainer.h"
#include "game/quests/bubble/QuestBubble.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "play/support/Cockroaches.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Playing.h"
#include "play/support/Posters.h"
#include "play/support/Scraping.h"

namespace fernwick::test {
namespace {

constexpr Vec3 AwayFromHim{6.2f, 0, -12.6f};
const std::vector<std::string> Nags{"Those floors won't mop themselves!", "I don't pay you to stand around!",
                                    "Chop chop! Mess to clean!"};
const std::vector<std::string> Praise{"Now that's what I call cleaning!", "Keep it up, you sparkling genius!",
                                      "That's my janitor!"};

/// A night after the tutorial, the player alone in the janitor's room with the boss, who watches whether the player
/// works.
class BossNag : public PlayTest {
protected:
    static SceneObject& Boss() { return Player::Find("Actors/Owner/Boss"); }
    static StateMachineModule& Machine() { return *Boss().GetComponentInChildren<StateMachineModule>(); }
    static bool Is(ActorStates state) { return Machine().IsState(state); }
    static Vec3 Where() { return Boss().Find("Body")->Position(); }
    static std::string Said() { return std::string(Get<SpeechBubbleService>().Bubble().ShownText()); }
    static bool SaysOneOf(const std::vector<std::string>& lines) { return std::ranges::count(lines, Said()) > 0; }
    float FlatDistanceToPlayer() const {
        const Vec3 way = Where() - player.Position();
        return Length(Vec3(way.x, 0, way.z));
    }

    /// Stands about, out of his way, from the moment he starts watching until he comes to nag; how long that took.
    float IdleUntilTheNag() {
        PlayerActivityMonitor& monitor = Get<PlayerActivityMonitor>();
        EXPECT_TRUE(player.WaitUntil([&] { return monitor.IsMonitoring(); }, 12))
            << "he watches once his round is done";
        const float since = Time::Now();
        EXPECT_TRUE(player.WaitUntil([] { return Is(ActorStates::ActorBossNag); }, 65));
        return Time::Now() - since;
    }

    void SetUp() override {
        player.PlaceAt(AwayFromHim);
        player.Wait(0.5f);
    }
};

TEST_F(BossNag, AfterAMinuteOfIdlenessHeComesToNagWithAFitEveryFewSecondsUntilTheMopPleasesHim) {
    const Vec3 post = Where();
    const float idle = IdleUntilTheNag();
    EXPECT_GE(idle, 60);
    EXPECT_LE(idle, 61.6f);

    ASSERT_TRUE(player.WaitUntil([&] { return FlatDistanceToPlayer() < 1.3f; }, 10)) << "he comes up to the player";
    player.LookAt(Where() + Vec3(0, 1.6f, 0));
    // Each fit comes with one of his lines in the bubble, a few seconds after the last.
    // Mid-fit, his hands and all, as his line types out.
    ASSERT_TRUE(player.WaitUntil([] { return !Said().empty(); }, 6));
    player.LookAt(Where() + Vec3(0, 1.2f, 0));
    player.Wait(0.5f);
    player.TakePicture("boss_nag");
    player.LookAt(Where() + Vec3(0, 1.6f, 0));
    std::vector<float> fits;
    for (int fit = 0; fit < 3; ++fit) {
        ASSERT_TRUE(player.WaitUntil([] { return SaysOneOf(Nags); }, 6)) << fit;
        fits.push_back(Time::Now());
        ASSERT_TRUE(player.WaitUntil([] { return !SaysOneOf(Nags); }, 6)) << fit;
    }
    for (size_t i = 1; i < fits.size(); ++i) {
        EXPECT_GE(fits[i] - fits[i - 1], 2.5f) << i;
        EXPECT_LE(fits[i] - fits[i - 1], 7.5f) << i;
    }
    EXPECT_TRUE(Is(ActorStates::ActorBossNag));

    // Work pleases him, taking up the mop for it too: he praises it and goes back to his post.
    Dirt* stain = nullptr;
    for (const Ref<Dirt>& each : FindComponents<Dirt>()) {
        const Ref<PaintableContainer> crust = each->GetComponent<PaintableContainer>();
        if (each->Owner().IsActive() && !each->IsCleared() && !(crust && crust->IsDirty()) &&
            Distance(each->Owner().Position(), post) < 5) {
            stain = each.Get();
        }
    }
    ASSERT_NE(stain, nullptr);
    ASSERT_TRUE(player.WalkNear(stain->Owner().Position(), 0.9f));
    player.LookAt(stain->Owner());
    player.Press(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([] { return Is(ActorStates::ActorBossPraise); }, 8));
    EXPECT_TRUE(player.WaitUntil([] { return SaysOneOf(Praise); }, 2));
    player.LookAt(Where() + Vec3(0, 1.6f, 0));
    player.TakePicture("boss_praise");
    player.Mop(*stain);
    EXPECT_TRUE(stain->IsCleared());
    EXPECT_FALSE(Is(ActorStates::ActorBossPraise) || Is(ActorStates::ActorBossNag));
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(Where(), post) < 0.5f; }, 25)) << "back at his post";
}

// Putting out a fire is work too: the player who took the extinguisher up before the idle minute and puts out the
// restroom's burning bin while he nags is praised for it.
TEST_F(BossNag, APlayerWhoPutsOutAFireWhileHeNagsIsPraised) {
    player.TakeFromShop("Extinguisher");
    player.PlaceAt(AwayFromHim);
    IdleUntilTheNag();
    ASSERT_TRUE(Is(ActorStates::ActorBossNag));
    TrashFire& fire = *Get<TrashFireLogic>().TrashFires().front();
    ASSERT_FALSE(fire.IsCleared()) << "the bin burns as the club opens";
    PutOut(player, fire, Flat(fire.Owner().Position()) + Vec3(0.9f, 0, -0.45f));
    ASSERT_TRUE(fire.IsCleared());
    EXPECT_TRUE(player.WaitUntil([] { return Is(ActorStates::ActorBossPraise); }, 8)) << "he praises the fire put out";
}

// So are tearing a poster down and squeezing a cockroach to death, though neither takes a tool up, and scraping gum
// off with the scraper that another patch's stroke brought before the idle minute: each, done while he nags, is
// praised.
TEST_F(BossNag, APlayerWhoTearsDownAPosterSqueezesACockroachOrScrapesOffGumWhileHeNagsIsPraised) {
    Poster& poster = *Player::Find("Posters/Entrance/Poster3").GetComponent<Poster>();
    Cockroach& cockroach = *Player::Find("Kitchen/Cockroach4/Cockroach").GetComponent<Cockroach>();
    // A stroke of the scraper from a step before the bar's lip, as the shift scrapes it.
    const auto scrape = [&](const char* patch) {
        ScrapperCleanablesContainer& gum = *Player::Find(patch).GetComponent<ScrapperCleanablesContainer>();
        Get<ScrapperCleanblesManager>().GumCleanablesLogic()->SpawnGum(&gum, false);
        player.Wait(0.1f);
        StrokeOverTheBarsLip(player, gum);
        ASSERT_TRUE(player.WaitUntil([&] { return gum.IsFullyDisconnected(); }, 1)) << patch;
    };
    struct Work {
        std::string_view what;
        std::function<void()> before, work;
    };
    const Work works[] = {
        {"the poster torn down",
         {},
         [&] {
             Get<PostersLogic>().SpawnPoster(poster);
             player.Wait(0.1f);
             TearOffTheWall(player, poster);
         }},
        {"the cockroach squeezed",
         {},
         [&] {
             Get<CockroachesLogic>().SpawnCockroach(cockroach, false);
             player.Wait(0.1f);
             cockroach.PathRepeater()->StopMoving();
             TakeUp(player, cockroach);
             player.Hold(Verb::Use);
             ASSERT_TRUE(player.WaitUntil([&] { return cockroach.IsKilled(); }, 1.5f));
             player.Release(Verb::Use);
         }},
        {"the gum scraped off", [&] { scrape("Gum/Gums/BarLip1"); }, [&] { scrape("Gum/Gums/BarLip2"); }},
    };
    for (const auto& [what, before, work] : works) {
        if (before) {
            ASSERT_NO_FATAL_FAILURE(before()) << what;
        }
        player.PlaceAt(AwayFromHim);
        IdleUntilTheNag();
        ASSERT_TRUE(Is(ActorStates::ActorBossNag)) << what;
        ASSERT_NO_FATAL_FAILURE(work()) << what;
        EXPECT_TRUE(player.WaitUntil([] { return Is(ActorStates::ActorBossPraise); }, 8)) << what << " praised";
        static_cast<void>(player.WaitUntil([] { return !Is(ActorStates::ActorBossPraise); }, 10));
    }
}

TEST_F(BossNag, TwoBlowsWithinThreeSecondsWhileHeNagsMakeHimFight) {
    IdleUntilTheNag();
    ASSERT_TRUE(player.WaitUntil([&] { return FlatDistanceToPlayer() < 1.3f; }, 10));
    // Fighting, he may also throw what comes to hand.
    const auto fights = [] { return dynamic_cast<IFightState*>(Machine().CurrentState().Get()) != nullptr; };
    for (int blow = 0; blow < 4 && !fights(); ++blow) {
        player.LookAt(*Boss().Find("Ragdoll/HeadBody"));
        player.Press(Verb::Hit);
        player.Wait(0.6f);
    }
    EXPECT_TRUE(player.WaitUntil(fights, 2));
}

// With the way into the keeper's nook behind the aquarium barred, as a prop left in its doorway bars it, he comes as
// far as he can and nags from there, too far off for his fits, and gives up after a minute, as he would with a player
// he could reach, rather than stand there for good.
TEST_F(BossNag, AtAPlayerHeCannotWalkUpToHeGivesUpAfterAMinute) {
    Spawn(R"({"position": [-10.04, 1, 2], "components": {"BoxCollider": {"size": [0.4, 2, 1.6]}}})");
    player.PlaceAt({-11.8f, 0, 2.6f}, 90);
    IdleUntilTheNag();
    const float began = Time::Now();
    float nearest = Infinity;
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            nearest = Min(nearest, FlatDistanceToPlayer());
            return !Is(ActorStates::ActorBossNag);
        },
        70))
        << "he gives up";
    EXPECT_GE(Time::Now() - began, 60);
    EXPECT_GT(nearest, 1.0f) << "out of the reach of his fits";
    EXPECT_LT(nearest, 3.0f) << "at the nook's doorway";
}

// Nagging from the hall by the VIP room's wall, he is hidden from a player in the room's doorway by the wall, and so
// is his card, drawn as it is over whatever stands before it; once he is in sight, it shows.
TEST_F(BossNag, HisCardIsNotDrawnThroughTheWallThatHidesHim) {
    ASSERT_TRUE(PutAt(Guest("Owner/Boss"), {9.9f, 0, 5.0f}, AngleAxis(90, Vector::Up)));
    Machine().GetStateById(int(ActorStates::ActorBossNag)).As<BossNagState>()->SetStationaryNag(true);
    Machine().ChangeState(ActorStates::ActorBossNag);
    const SceneObject& card = Player::Find("Quests/Bubble/Body/Canvas");
    const auto nagging = [] { return SaysOneOf(Nags) && Get<SpeechBubbleService>().Bubble().Popped() > 0.9f; };
    const auto inThePicture = [] {
        const Vec3 seen = Camera::Main()->WorldToViewportPoint(Player::Find("Quests/Bubble").Position());
        return seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1;
    };

    player.PlaceAt({10.6f, 0, 1.5f}, 0);
    ASSERT_TRUE(player.WaitUntil(nagging, 8));
    player.TakePicture("boss_nag_behind_the_wall");
    ASSERT_TRUE(inThePicture());
    EXPECT_FALSE(HintTargeter::Shows(card)) << "through the wall";

    player.PlaceAt({9.2f, 0, 2.4f}, 0);
    ASSERT_TRUE(player.WaitUntil([&] { return !nagging(); }, 6));
    ASSERT_TRUE(player.WaitUntil(nagging, 6));
    player.TakePicture("boss_nag_in_sight");
    ASSERT_TRUE(inThePicture());
    EXPECT_TRUE(HintTargeter::Shows(card));
}

TEST_F(BossNag, TimeSpentInThePausedSettingsIsNoIdleness) {
    PlayerActivityMonitor& monitor = Get<PlayerActivityMonitor>();
    ASSERT_TRUE(player.WaitUntil([&] { return monitor.IsMonitoring(); }, 12));
    const float since = Time::Now();
    player.Wait(30);
    player.Tap("Settings/Open");
    player.Wait(0.3f);
    ASSERT_EQ(Time::Scale(), 0);
    player.Wait(45);
    EXPECT_FALSE(Is(ActorStates::ActorBossNag));
    player.Tap("Card/Back");
    ASSERT_TRUE(player.WaitUntil([] { return Is(ActorStates::ActorBossNag); }, 35));
    EXPECT_GE(Time::Now() - since, 60);
}

}  // namespace
}  // namespace fernwick::test
