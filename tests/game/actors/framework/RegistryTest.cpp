/*
 * Checks how actors are found: the closest one in a container, the ones in play in a pool, the one
 * the player faces, and whether one may respawn. The container tests use a fixed row of actors and
 * need no frames. The pool tests take guests from a pool, place them around a camera that serves
 * as the player's eyes, and run frames so that the modules notice.
 */
#include "game/actors/framework/ActorBase.h"
#include "game/actors/framework/ActorsTest.h"
#include "game/actors/registry/ActorPooling.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/registry/CheckRespawnAccessabilityModule.h"
#include "game/actors/registry/NearestToPlayerActor.h"

namespace fernwick {
namespace {

// Adds nothing to ActorBase but a concrete type, which the pooled prefab below names as a
// component.
struct RegistryGuest final : ActorBase {
    static void Describe(Schema<RegistryGuest>& schema) { schema.Extends<ActorBase>(); }
};

class RegistryTest : public ActorsTest {
protected:
    /// Two dancers, a barman and a guard in a row along +X, 1 m apart, from x = 1.
    RegistryTest() {
        SceneObject& club = Spawn(R"({"components": {"ActorsContainer": {}}, "children": {
            "A": {"position": [1, 0, 0], "components": {"ObjectContext": {}, "Actor": {}}},
            "B": {"position": [2, 0, 0], "components": {"ObjectContext": {}, "Actor": {"actorType": "Barmen"}}},
            "C": {"position": [3, 0, 0], "components": {"ObjectContext": {}, "Actor": {}}},
            "D": {"position": [3, 0, 0], "components": {"ObjectContext": {}, "Actor": {"actorType": "Security"}}}}})");
        container = club.GetComponent<ActorsContainer>();
        // The indexes 0 to 3 in the tests follow this order of names.
        for (const char* name : {"A", "B", "C", "D"}) actors.push_back(club.Find(name)->GetComponent<Actor>());
    }

    Ref<ActorsContainer> container;
    std::vector<Ref<Actor>> actors;
};

TEST_F(RegistryTest, TheNearestOtherActorOfAnAllowedType) {
    ASSERT_EQ(container->Actors().size(), 4u);
    const std::array noBarmen{ActorType::Barmen};
    // The second argument lists the types to leave out. From A at x = 1, B is 1 m away and wins
    // when nothing is left out. Without barmen, C and D tie at 2 m, both at x = 3, and C comes
    // first.
    EXPECT_EQ(container->FindClosestActorFor(*actors[0], {}), actors[1]);
    EXPECT_EQ(container->FindClosestActorFor(*actors[0], noBarmen), actors[2]) << "the first of two as near";
    const std::array all{ActorType::Default, ActorType::Barmen, ActorType::Security};
    EXPECT_EQ(container->FindClosestActorFor(*actors[0], all), nullptr);

    // A stands at x = 1, so these two are exactly 100 m away and the third 101 m. The limit itself
    // is already too far.
    actors[1]->Owner().SetPosition({101, 0, 0});
    actors[2]->Owner().SetPosition({101, 0, 0});
    actors[3]->Owner().SetPosition({102, 0, 0});
    EXPECT_EQ(container->FindClosestActorFor(*actors[0], {}), nullptr) << "100 m is too far";
}

class PooledActorsTest : public ActorsTest {
protected:
    PooledActorsTest() {
        // The prefab has to exist before the pool is spawned, since the pool's templates name it.
        WriteContent("prefabs/pooled_guest.json", R"({"components": {"ObjectContext": {}, "Actor": {},
            "RegistryGuest": {}, "ActorPoolingItem": {"itemType": "Guest"}, "CheckRespawnAccessabilityModule": {},
            "AnimatorModule": {"animator": "Body:Animator"}},
            "children": {"Body": {"components": {"Animator": {}}}}})");
        Spawn(R"({"components": {"ActorPoolingInstaller": {"pooling": "."},
            "ActorPooling": {"poolingItemCount": {"countOfEachItem": 3}, "templates": ["prefabs/pooled_guest"]}}})");
        // The pool can be resolved only once the installer above has been spawned.
        pool = Scenes::Services().Resolve<ActorPooling>();
        camera = &Spawn(R"({"tag": "MainCamera", "position": [0, 1.6, 0], "components": {"Camera": {}}})");
        RunFrames();
    }

    Ref<ActorPoolingItem> Take(Vec3 position) const {
        // The result is used without a check, so an item must still be free. The pool is stocked
        // with three, and no test takes more.
        const Ref<ActorPoolingItem> item = pool->TryGet(ActorTypes::Named("Guest"));
        item->Owner().SetPosition(position);
        return item;
    }

    Ref<ActorPooling> pool;
    SceneObject* camera = nullptr;
};

TEST_F(PooledActorsTest, VisitsTheActorsInPlayOnly) {
    int visits = 0;
    pool->ForEachBusyActor([&](ActorPoolingItem&) { ++visits; });
    // An empty function is accepted and does nothing.
    pool->ForEachBusyActor({});
    EXPECT_EQ(visits, 0);
    const Ref<ActorPoolingItem> first = Take({0, 0, 3});
    Take({0, 0, 4});
    pool->ForEachBusyActor([&](ActorPoolingItem& item) { visits += item.ActorBase() != nullptr; });
    EXPECT_EQ(visits, 2);
    EXPECT_FALSE(first->CanForceReuse());
}

TEST_F(PooledActorsTest, ThePlayerFacesTheActorMostNearlyAhead) {
    NearestToPlayerActor& facing =
        Spawn(R"({"components": {"NearestToPlayerActor": {}}})").GetComponent<NearestToPlayerActor>().operator*();
    const Ref<ActorPoolingItem> aside = Take({1.8f, 0, 2});  // 42 degrees off
    RunFrames(3);
    EXPECT_EQ(facing.NearestActor(), aside->ActorBase());

    // Only about 5 degrees off the view, it beats the first actor at 42 degrees although it stands
    // farther away, 3.5 m against 2.7 m. The angle decides, not the distance.
    const Ref<ActorPoolingItem> ahead = Take({0.3f, 0, 3.5f});
    Take({0, 0, 5});  // Straight ahead, but too far.
    RunFrames(3);
    EXPECT_EQ(facing.NearestActor(), ahead->ActorBase());

    ahead->Owner().SetPosition({2.3f, 0, 2.75f});  // 3.6 m away at 50 degrees: nobody qualifies.
    aside->Owner().SetPosition({0, 0, -3});
    RunFrames(3);
    EXPECT_EQ(facing.NearestActor(), ahead->ActorBase()) << "the last result stays";
}

TEST_F(PooledActorsTest, ARespawnWaitsUntilThePlayerIsFarAndLooksAway) {
    const Ref<ActorPoolingItem> item = Take({0, 0, 1.5f});
    Actor& actor = *item->GetComponent<Actor>();
    const auto& check = *actor.GetModule<CheckRespawnAccessabilityModule>();
    SceneObject& start = Spawn(R"({"position": [0, 0, 6]})");
    // The argument of CanDoRespawn tells whether this point counts too. With false only the
    // actor's own place matters: 1.5 m from the player is refused and 2.5 m is allowed.
    actor.SetTemp(ActorTempValues::StartPoint, Ref<SceneObject>(start));
    RunFrames();
    EXPECT_FALSE(check.CanDoRespawn(false)) << "1.5 m away";
    actor.Owner().SetPosition({0, 0, 2.5f});
    EXPECT_TRUE(check.CanDoRespawn(false));
    EXPECT_FALSE(check.CanDoRespawn(true)) << "the start point is not known yet";

    // Gives the module time to take up the start point. Until it has, the answer is no, as it is
    // when the point is in view.
    RunSeconds(0.2f);
    EXPECT_FALSE(check.CanDoRespawn(true)) << "the player looks at the start point";
    // The camera now faces -Z, with the start point at z = 6 behind it. No frame runs before the
    // next check, so the view is judged at the moment of asking.
    camera->SetRotation(Euler(0, 180, 0));
    EXPECT_TRUE(check.CanDoRespawn(true));
}

}  // namespace
}  // namespace fernwick
