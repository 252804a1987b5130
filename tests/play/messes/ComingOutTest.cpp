#include "engine/scene/Time.h"
#include "game/messes/cockroaches/CockroachesLogic.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/messes/posters/PostersLogic.h"
#include "game/messes/scraper/ScrapperCleanblesManager.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Posters, cockroaches, gum and chocolate come out by themselves, one more of each family every five minutes outside
/// the tutorial; any cleaning of anything puts that off.
class ComingOut : public PlayTest {
protected:
    struct Shown {
        size_t posters = 0;
        size_t cockroaches = 0;
        size_t gum = 0;
        size_t chocolate = 0;
    };

    static size_t Stuck(const ScrapperCleanablesLogic& owner) {
        return std::ranges::count_if(owner.ScContainers(), [](const Ref<ScrapperCleanablesContainer>& patch) {
            return patch->Owner().IsActive();
        });
    }
    /// Whether one of the zones has room for one more, and one to bring out.
    static bool HasRoom(const auto& areas) {
        return std::ranges::any_of(areas, [](const auto& area) {
            return area.CanAutoSpawn() &&
                   std::ranges::any_of(area.NonActive(), [](const Ref<Mess>& mess) { return !mess->IsCleared(); });
        });
    }
    static Shown Count() {
        const PostersLogic& posters = Get<PostersLogic>();
        const CockroachesLogic& cockroaches = Get<CockroachesLogic>();
        const ScrapperCleanblesManager& patches = Get<ScrapperCleanblesManager>();
        return {posters.Posters().size() - posters.GetAllNonActivePosters().size(),
                cockroaches.Cockroaches().size() - cockroaches.GetAllNonActiveCockroaches().size(),
                Stuck(*patches.GumCleanablesLogic()), Stuck(*patches.ChocolateCleanablesLogic())};
    }
    void WaitUntilSinceOpening(float seconds) { player.Wait(seconds - static_cast<float>(Time::SinceSceneLoad())); }
};

TEST_F(ComingOut, AnyCleaningPutsOffTheNextOfEveryFamilyByAFullFiveMinutes) {
    const Shown opening = Count();
    const ScrapperCleanblesManager& patches = Get<ScrapperCleanblesManager>();
    const bool gumRoom = HasRoom(patches.GumCleanablesLogic()->ScrapperContainersByAreas());
    const bool chocolateRoom = HasRoom(patches.ChocolateCleanablesLogic()->ScrapperContainersByAreas());
    // On some evenings every room has as many cockroaches out as it may from the start.
    const bool cockroachRoom = HasRoom(Get<CockroachesLogic>().CockroachesByArea());

    // A stain mopped two minutes before the first five are up...
    WaitUntilSinceOpening(180);
    Dirt& stain = *Player::Find("Dirt/JanitorRoom/Vomit1").GetComponent<Dirt>();
    stain.SetShown(true);
    player.PlaceToMop(stain);
    player.Mop(stain);
    ASSERT_TRUE(player.WaitUntil([&] { return stain.IsCleared(); }, 2));
    const float mopped = static_cast<float>(Time::SinceSceneLoad());

    // ...and none of them comes out when they are,
    WaitUntilSinceOpening(310);
    const Shown atFive = Count();
    EXPECT_EQ(atFive.posters, opening.posters);
    EXPECT_EQ(atFive.cockroaches, opening.cockroaches);
    EXPECT_EQ(atFive.gum, opening.gum);
    EXPECT_EQ(atFive.chocolate, opening.chocolate);

    // but one of each a full five minutes after the mop.
    WaitUntilSinceOpening(mopped + 295);
    EXPECT_EQ(Count().posters, opening.posters) << "not yet";
    WaitUntilSinceOpening(mopped + 305);
    const Shown after = Count();
    EXPECT_EQ(after.posters, opening.posters + 1);
    EXPECT_EQ(after.cockroaches, opening.cockroaches + (cockroachRoom ? 1 : 0));
    EXPECT_EQ(after.gum, opening.gum + (gumRoom ? 1 : 0));
    EXPECT_EQ(after.chocolate, opening.chocolate + (chocolateRoom ? 1 : 0));
}

}  // namespace
}  // namespace fernwick::test
