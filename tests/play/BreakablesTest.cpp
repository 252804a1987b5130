/*
 * Breaks bottles, glasses and dishes in the real club and checks what follows: the sounds, the
 * splinters, the repair and the tags. One test goes through the player's own grab and throw, while
 * another spawns each kind and sets its speed directly, so that only the prop's own strength is
 * tried.
 */
#include "engine/audio/Audio.h"
#include "game/core/utilities/HierarchyUtilities.h"
#include "game/props/breakables/Breakable.h"
#include "game/quests/tags/QuestTags.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {

class Breakables : public PlayTest {
protected:
    Breakables() { player.PlaceAt({9, 0, -12}); }

    static Breakable& Make(std::string_view kind, Vec3 position, Vec3 rotation) {
        SceneObject& prop = Spawn(fmt::format(R"({{"prefab": "prefabs/props/{}"}})", kind));
        prop.SetWorldPose({position, Euler(rotation)});
        return *prop.GetComponent<Breakable>();
    }
};

TEST_F(Breakables, AThrownBottleShattersOnTheWallAndIsPutBackBehindThePlayersBack) {
    Breakable& bottle = *Player::Find("Props/Janitor/Bottle").GetComponent<Breakable>();
    const Vec3 home = bottle.Owner().Position();
    // Takes the bottle from its home and throws it at the wall, and tells whether it broke within
    // 1.5 s. It runs again at the end, which works only if the bottle is back in its place and
    // whole.
    const auto takeAndSmash = [&] {
        player.PlaceAt({6.3f, 0, -11});
        player.Wait(0.5f);
        player.LookAt(bottle.Owner());
        player.Wait(0.3f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        player.PlaceAt({8.1f, 0, -10});
        player.LookAt({8.3f, 1.7f, -8});
        player.Press(Verb::Throw);
        return player.WaitUntil([&] { return bottle.IsBreaked(); }, 1.5f);
    };

    ASSERT_TRUE(takeAndSmash());
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/breaks#glass")).empty());
    player.Wait(0.12f);
    player.TakePicture("shatter");
    // The splinters are heard where they come down, on the shelf or floor below the wall, not where the bottle burst;
    // one that flies off along the wall may tick on it first.
    const AudioEventId shard = AudioEventId::Of("sounds/breaks#shard");
    std::optional<Vec3> landed;
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The throw is aimed 1.7 m up, so a sound below 1.2 m comes from a splinter that has
            // fallen and not from the burst.
            for (const auto& sound : Audio::Playing(shard))
                if (sound.Position().y < 1.2f) landed = sound.Position();
            return landed.has_value();
        },
        1.5f));
    // Both heights are set to zero, so only the distance along the floor from the point aimed at
    // counts.
    EXPECT_LT(Distance(Vec3(landed->x, 0, landed->z), Vec3(8.3f, 0, -8)), 1.5f);
    player.Wait(2);
    ASSERT_EQ(bottle.BreakableParts().size(), 6u);
    for (const RigidBody* shard : bottle.BreakableParts()) {
        EXPECT_TRUE(shard->Owner().IsActive());
        EXPECT_GT(shard->Owner().Position().y, -0.05f);
        EXPECT_LT(Distance(shard->Owner().Position(), Vec3(8.5f, 0.5f, -8.1f)), 3);
    }
    player.TakePicture("shards");

    // Almost 13 m from where the throw was made, to let the bottle be put back.
    player.PlaceAt({0, 0, 0});
    ASSERT_TRUE(player.WaitUntil([&] { return !bottle.IsBreaked(); }, 110));
    player.Wait(1);
    EXPECT_LT(Distance(bottle.Owner().Position(), home), 0.01f);
    EXPECT_TRUE(takeAndSmash());
}

TEST_F(Breakables, EveryFragileKindSurvivesASmallFallButNotTheSpeedOfAThrow) {
    for (const char* kind :
         {"bottles#lager", "bottles#beer", "bottles#wine", "bottles#gin", "bottles#champagne", "bottles#whisky",
          "bottles#liqueur", "glasses#pint", "glasses#wine", "glasses#martini", "glasses#tumbler", "glasses#cocktail",
          "dishes#plate", "dishes#bowl", "dishes#mug", "dishes#ashtray"}) {
        for (const Vec3& rotation : {Vec3(0), Vec3(40, 30, 0), Vec3(90, 0, 0), Vec3(130, 70, 0)}) {
            // The four tilts about X all differ, so the kind and that angle are enough to name the
            // failing case among the 64.
            SCOPED_TRACE(fmt::format("{} tipped by {}", kind, rotation.x));
            Breakable& prop = Make(kind, {7, 0.4f, -11}, rotation);
            // A fall from 0.4 m reaches at most about 2.8 m/s, against the 7 m/s of the throw
            // below.
            RunSeconds(0.5f);
            EXPECT_FALSE(prop.IsBreaked());

            prop.Owner().SetWorldPose({{6, 2, -9.5f}, Euler(rotation)});
            prop.GetComponent<RigidBody>()->SetVelocity({0, 0, 7});
            // In 0.3 s the prop flies up to 2.1 m but drops less than half a metre from its height
            // of 2 m, so it is the wall that breaks it and not the floor.
            EXPECT_TRUE(RunUntil([&] { return prop.IsBreaked(); }, 0.3f));
            prop.Repair();
            prop.Owner().Destroy();
        }
    }
}

// Bottles and glasses shatter alike; a job that looks for a breakable bottle finds the club's bottles and no glass.
TEST_F(Breakables, EveryBottleOfTheClubAndNothingElseIsTaggedAsABreakableBottle) {
    const TypeReference bottleTag[] = {{&TypeOf<BottleBreakableTag>()}};
    std::set<const SceneObject*> tagged;
    // A set of addresses, so an object found twice counts once and the sizes can be compared at
    // the end.
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(bottleTag, true)) tagged.insert(&*object);
    size_t bottles = 0;
    for (const Ref<Breakable>& breakable : FindComponents<Breakable>(Inactive::Include)) {
        const std::optional<PickupTypes> type = breakable->PickupType();
        // A breakable without a pickup type counts as no bottle, and so must not carry the tag.
        const bool bottle = type && type->Name() == "Bottle";
        EXPECT_EQ(tagged.contains(&breakable->Owner()), bottle) << breakable->Owner().Path();
        bottles += bottle ? 1 : 0;
    }
    // Without this lower bound, a club with no bottles and no tags would pass.
    EXPECT_GE(bottles, 7u) << "the bar's and the tables' bottles";
    // The loop sees breakables only; equal counts also rule out a tag on something that is not
    // breakable.
    EXPECT_EQ(tagged.size(), bottles);
}

}  // namespace fernwick::test
