#include "engine/audio/Audio.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/refresh/ToolsRefresher.h"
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

TEST_F(Breakables, EveryFragileKindSurvivesASmallFallButNotTheSpeedOfAThrow) {
    for (const char* kind :
         {"bottles#lager", "bottles#beer", "bottles#wine", "bottles#gin", "bottles#champagne", "bottles#whisky",
          "bottles#liqueur", "glasses#pint", "glasses#wine", "glasses#martini", "glasses#tumbler", "glasses#cocktail",
          "dishes#plate", "dishes#bowl", "dishes#mug", "dishes#ashtray"}) {
        for (const Vec3& rotation : {Vec3(0), Vec3(40, 30, 0), Vec3(90, 0, 0), Vec3(130, 70, 0)}) {
            SCOPED_TRACE(fmt::format("{} tipped by {}", kind, rotation.x));
            Breakable& prop = Make(kind, {7, 0.4f, -11}, rotation);
            RunSeconds(0.5f);
            EXPECT_FALSE(prop.IsBreaked());

            prop.Owner().SetWorldPose({{6, 2, -9.5f}, Euler(rotation)});
            prop.GetComponent<RigidBody>()->SetVelocity({0, 0, 7});
            EXPECT_TRUE(RunUntil([&] { return prop.IsBreaked(); }, 0.3f));
            prop.Repair();
            prop.Owner().Destroy();
        }
    }
}

}  // namespace fernwick::test
