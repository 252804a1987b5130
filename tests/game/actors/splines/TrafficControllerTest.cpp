/*
 * Builds a street with a TrafficController and a row of pedestrians, lets the controller set
 * itself up over a frame or two and looks at the result. The tests check how many pedestrians
 * survive the thinning, which start points are laid along the path and who gets one. A pedestrian
 * is placed through its SplineModule, which keeps a sideways lane and moves only once it has been
 * activated. The last test asks a module for the nearest point of the path.
 */
#include <set>

#include "engine/base/Log.h"
#include "game/actors/splines/SplineModule.h"
#include "game/actors/splines/SplinesTest.h"
#include "game/actors/splines/TrafficController.h"
#include "support/Near.h"

namespace fernwick {
namespace {

class TrafficControllerTest : public SplinesTest {
protected:
    /// A controller with its pedestrians and a straight path below it; the settings are written as in the scene.
    TrafficController& NewController(int regulars, std::string_view settings, float pathMetres = 55) {
        // The JSON is put together from the inside out. The names listed for the controller must
        // match the children's keys, and settings that are not empty have to begin with a comma.
        std::string children = fmt::format(R"("Street": {{"components": {{"SplineContainer": {{
                                               "splines": [{{"points": [[0, 0, 0], [{}, 0, 0]]}}]}}}}}})",
                                           pathMetres);
        std::string names;
        for (int i = 0; i < regulars; ++i) {
            children += fmt::format(R"(, "Pedestrian{}": {{"components": {{"ObjectContext": {{}}, "Actor": {{}},
                                           "SplineModule": {{"splinePoint": "Walker"}}}},
                                       "children": {{"Walker": {{"components": {{"SplinePoint": {{
                                           "loopMode": "Loop"}}}}}}}}}})",
                                    i);
            // The separator is written before each name but the first, so no comma is left over,
            // and no pedestrians at all gives an empty list.
            names += fmt::format(R"({}"Pedestrian{}")", i ? ", " : "", i);
        }
        SceneObject& root = Spawn(fmt::format(R"({{"children": {{{}}}, "components": {{"TrafficController": {{
                                  "pedestrianSplineContainers": ["Street"], "regularPedestrians": [{}] {}}}}}}})",
                                              children, names, settings));
        path = root.Find("Street")->GetComponent<SplineContainer>().Get();
        return *root.GetComponent<TrafficController>();
    }

    // Set by NewController to the street of its latest call and not owned here; null before that.
    SplineContainer* path = nullptr;
};

TEST_F(TrafficControllerTest, TheCrowdIsThinnedOnlyWhenAskedAndOnlyWhenThereAreEnough) {
    struct Row {
        int regulars;
        std::string_view settings;
        int left;
        bool warned;
    };
    // A crowd too small for the cut is left whole, not thinned as far as it will go: eight stay
    // eight and the warning comes, while twelve go down to none without one.
    const Row rows[] = {
        {12, "", 12, false},
        {12, R"(, "reducePedestrians": true)", 0, false},
        {16, R"(, "debugForceReducePedestrians": true)", 1, false},
        {8, R"(, "reducePedestrians": true)", 8, true},
    };
    for (const Row& row : rows) {
        // Each row begins with a fresh scene, so the job manager and spline system that the
        // fixture spawned have to be spawned again.
        Restart();
        Spawn(R"({"components": {"UltimateJobManager": {}, "UltimateJobManagerInstaller": {"instance": "."},
                                 "SplineEvaluateSystemInstaller": {}}})");
        bool warned = false;
        LogListener listener([&](LogLevel level, std::string_view message) {
            warned |= level == LogLevel::Warning && message == "Trying to remove more pedestrians than exist.";
        });
        // At 11 m a pedestrian, 500 m has start points for more than the sixteen of the largest
        // row, so a lack of room cannot affect the outcome.
        TrafficController& controller = NewController(row.regulars, row.settings, 500);
        RunFrames(2);
        EXPECT_EQ(controller.RegularPedestrians().size(), size_t(row.left)) << row.regulars << row.settings;
        EXPECT_EQ(warned, row.warned) << row.regulars << row.settings;
        // The scene is counted as well as the controller's list: a pedestrian that is thinned out
        // has to be destroyed, not just forgotten.
        int alive = 0;
        for (int i = 0; i < row.regulars; ++i)
            alive += controller.Owner().Find(fmt::format("Pedestrian{}", i)) != nullptr;
        EXPECT_EQ(alive, row.left) << row.regulars << row.settings;
        if (row.regulars == 16 && row.left == 1) {
            // The first ten and then the last five go, which leaves the eleventh.
            EXPECT_EQ(controller.RegularPedestrians().front()->Owner().Name(), "Pedestrian10");
        }
    }
}

TEST_F(TrafficControllerTest, EveryPedestrianStartsAtAPointOfItsOwn) {
    TrafficController& controller = NewController(4, R"(, "pedestrianDistanceRange": [0, 0.1])");
    RunFrames(1);
    // 55 m at 11 m a pedestrian.
    ASSERT_EQ(controller.OffsetPoints().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Five points lie 0.2 apart, each moved on by up to 0.1 from the range in the settings.
        // The point at index 3 is therefore between 0.6 and 0.7, or 33 to 38.5 m along.
        const float offset = controller.OffsetPoints()[i].Offset;
        EXPECT_GE(offset, i * 0.2f);
        EXPECT_LE(offset, i * 0.2f + 0.1f);
        EXPECT_NEAR(controller.OffsetPoints()[i].Position.x, offset * 55, 0.3f);
    }
    for (const Ref<Actor>& pedestrian : controller.RegularPedestrians()) {
        const Ref<SplineModule> module = pedestrian->GetModule<SplineModule>();
        ASSERT_TRUE(module->IsInitialized());
        // Being placed does not yet enter the point into the evaluate system; Activate does that.
        EXPECT_FALSE(module->Point().IsRegistered());
        EXPECT_GE(module->XAxisOffset(), -0.25f);
        EXPECT_LE(module->XAxisOffset(), 0.25f);
        module->Activate();
    }
    RunFrames(1);
    // Neighbouring start points are at least 0.1 of 55 m apart, 5.5 m, so positions rounded to a
    // metre coincide only if two pedestrians were given the same one.
    std::set<float> positions;
    for (const Ref<Actor>& pedestrian : controller.RegularPedestrians()) {
        const Ref<SplineModule> module = pedestrian->GetModule<SplineModule>();
        ASSERT_TRUE(module->IsValid());
        positions.insert(std::round(module->Position().x));
    }
    EXPECT_EQ(positions.size(), 4u);

    // A second placing keeps the pedestrian's own lane.
    const Ref<SplineModule> first = controller.RegularPedestrians().front()->GetModule<SplineModule>();
    const float lane = first->XAxisOffset();
    first->InitializeSpline(*path, 0.5f);
    EXPECT_EQ(first->XAxisOffset(), lane);
    first->Deactivate();
    EXPECT_FALSE(first->Point().IsEnabled());
}

TEST_F(TrafficControllerTest, PedestriansBeyondTheStartPointsAreLeftStanding) {
    int warnings = 0;
    LogListener listener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    // 25 m at 11 m each gives two start points. The other two pedestrians stay uninitialized, with
    // one warning for each.
    TrafficController& controller = NewController(4, "", 25);  // Room for two.
    RunFrames(1);
    int placed = 0;
    for (const Ref<Actor>& pedestrian : controller.RegularPedestrians()) {
        placed += pedestrian->GetModule<SplineModule>()->IsInitialized();
    }
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(warnings, 2);
}

TEST_F(TrafficControllerTest, TheNearestPointOfThePathIsInThePedestriansLane) {
    TrafficController& controller = NewController(1, "");
    RunFrames(1);
    const Ref<SplineModule> module = controller.RegularPedestrians().front()->GetModule<SplineModule>();
    // 11 m along a path of 55 m is 0.2, and the 4 m to the side must not change that.
    module->Owner().SetPosition({11, 0, 4});
    Vec3 position;
    float t = 0;
    ASSERT_TRUE(module->GetClosestPointOnSpline(position, t));
    EXPECT_NEAR(t, 0.2f, 0.01f);
    EXPECT_TRUE(test::Near(position, Vec3(11, 0, 0), 0.05f));
    // The first call answers on the path itself, this overload in the pedestrian's lane. The path
    // heads along x with its right hand side towards -z, hence the minus sign.
    ASSERT_TRUE(module->GetClosestPointOnSpline(0, position, t));
    EXPECT_TRUE(test::Near(position, Vec3(11, 0, -module->XAxisOffset()), 0.05f));
    // 27.6 of 55 m is about 0.502, yet 0.5 is expected: the time comes in steps coarser than an
    // exact projection. The height of 3 m plays no part.
    EXPECT_FLOAT_EQ(SplineModule::GetNearestTime(path->Splines().front(), {27.6f, 3, 0}), 0.5f);
}

}  // namespace
}  // namespace fernwick
