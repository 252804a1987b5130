/*
 * Covers the registry that lists eye targets by kind and collects those a viewer can see. The flat
 * field of view test is first checked alone against a table of cases. It then serves as the
 * measure for the registry's quicker search, which must return the same targets in the same order
 * after they move, leave or arrive. Other tests count allocations around a collection, since lists
 * are meant to get their room beforehand and not while targets come into view.
 */
#include "game/actors/eyetargets/EyeTargets.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

/// A scene with a registry of eye targets, and targets of a few kinds placed in it.
class EyeTargetsTest : public test::EngineTest {
protected:
    EyeTargetsTest() {
        registry = Spawn(R"({"components": {"EyeTargets": {}, "EyeTargetsInstaller": {"eyeTargets": "."}}})")
                       .GetComponent<EyeTargets>();
    }

    static Ref<EyeTarget> Place(std::string_view type, Vec3 position = Vec3(0), float yaw = 0) {
        return Spawn(fmt::format(R"({{"position": [{}, {}, {}], "rotation": [0, {}, 0],
                                      "components": {{"EyeTarget": {{"eyeTargetType": "{}"}}}}}})",
                                 position.x, position.y, position.z, yaw, type))
            .GetComponent<EyeTarget>();
    }

    Ref<EyeTargets> registry;
};

TEST_F(EyeTargetsTest, ListsEnabledTargetsByKindInOrderOfComing) {
    const Ref<EyeTarget> pickup = Place("Pickup");
    const Ref<EyeTarget> player = Place("Player");
    const Ref<EyeTarget> actor = Place("Actors");
    const Ref<EyeTarget> secondPickup = Place("Pickup");
    registry->Register(*pickup);  // twice is once

    EXPECT_EQ(registry->List(), (std::vector{pickup, player, actor, secondPickup}));
    std::vector<Ref<EyeTarget>> found;
    // Masks are worked through in the order given, and the kinds inside one by rising number,
    // however they are written. So the player comes before the pickups although Pickup is named
    // first, and the actor comes last, although it arrived before the second pickup, because its
    // mask is second.
    const std::array masks{TypeMask<EyeTargetType>{EyeTargetType::Pickup, EyeTargetType::Player},
                           TypeMask<EyeTargetType>{EyeTargetType::Actors}};
    ASSERT_TRUE(registry->GetEyeTargetsByTypes(found, masks));
    EXPECT_EQ(found, (std::vector{player, pickup, secondPickup, actor}));  // rising kinds within a mask

    // Switching the owner off takes the target out of its kind's list at once, without a frame in
    // between.
    pickup->Owner().SetActive(false);
    EXPECT_EQ(*registry->GetEyeTargetsByType(EyeTargetType::Pickup), std::vector{secondPickup});
    // A kind with no targets gives a null pointer and not an empty list, so callers must check
    // before they dereference.
    EXPECT_EQ(registry->GetEyeTargetsByType(EyeTargetType::Bugs), nullptr);
    const std::array bugs{static_cast<int>(EyeTargetType::Bugs)};
    // The four targets found earlier are still in the list here. A search that finds nothing must
    // clear them as well as return false.
    EXPECT_FALSE(registry->GetEyeTargetsByTypes(found, bugs));
    EXPECT_TRUE(found.empty());
}

TEST_F(EyeTargetsTest, AnUnlistedTargetStaysOutOfTheRegistry) {
    SceneObject& object = Spawn("{}");
    // The target works like any other, with Player as its kind and a weight of 1, but it never
    // enters the list that others search.
    EyeTarget& own = EyeTarget::AddUnlisted(object);
    EXPECT_TRUE(registry->List().empty());
    EXPECT_EQ(own.EyeTargetType(), EyeTargetType::Player);
    EXPECT_EQ(own.Weight(), 1);
}

TEST_F(EyeTargetsTest, RandomOffsetLiesOnItsSphere) {
    const Ref<EyeTarget> target = Place("Player");
    // Every draw must lie on the surface, 0.05 from the centre, and not merely somewhere inside.
    // Twenty draws make a lucky pass unlikely.
    for (int draw = 0; draw < 20; ++draw) EXPECT_NEAR(Length(target->RandomOffset()), 0.05f, 1e-5f);
}

TEST(EyeTargetFieldOfView, IsFlatInFrontAndFacing) {
    const Vec3 north(0, 0, 1);
    const Vec3 south(0, 0, -1);
    struct Case {
        const char* what;
        Vec3 target, targetForward;
        float distanceSqr, dotByVector;
        bool seen;
    };
    // Distances are squared and measured on the ground. With a limit of 4, a target 2 ahead passes
    // as 4 is not over 4, while 2.01 gives 4.0401 and fails. One 10 up and 1 ahead counts as 1
    // away. At 70 degrees aside the cosine is about 0.34, under the 0.5 asked for. A target right
    // on the viewer has no direction, so its dot product is 0: under 0.5, but over -0.1.
    const Case cases[] = {
        {"ahead and facing", {0, 0, 2}, south, 25, 0.5f, true},
        {"exactly at the limit", {0, 0, 2}, south, 4, 0.5f, true},
        {"just beyond it", {0, 0, 2.01f}, south, 4, 0.5f, false},
        {"high above, near on the ground", {0, 10, 1}, south, 4, 0.5f, true},
        {"behind", {0, 0, -2}, north, 25, 0.5f, false},
        {"turned away", {0, 0, 2}, north, 25, 0.5f, false},
        {"70 degrees aside", {std::sin(70 * DegToRad) * 2, 0, std::cos(70 * DegToRad) * 2}, south, 25, 0.5f, false},
        {"on the viewer, strict test", {0, 0, 0}, south, 25, 0.5f, false},
        {"on the viewer, lenient test", {0, 0, 0}, south, 25, -0.1f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EyeTarget::IsInFOV(c.target, c.targetForward, Vec3(0), north, c.distanceSqr, c.dotByVector, 0.3f),
                  c.seen)
            << c.what;
    }
}

TEST_F(EyeTargetsTest, CollectsOnlyWhatTheViewerSees) {
    SceneObject& viewer = Spawn("{}");
    // This target stands nearest and faces the viewer, so it would be seen if it were not passed
    // as the one to leave out.
    const Ref<EyeTarget> self = Place("Actors", {0, 0, 1}, 180);
    const Ref<EyeTarget> facing = Place("Actors", {0, 0, 2}, 180);
    Place("Actors", {0, 0, 2}, 0);    // turned away
    Place("Actors", {0, 0, 9}, 180);  // too far
    Place("Player", {0, 0, 1}, 180);  // not a kind asked for
    // The list starts with an entry that must not survive, which shows that collecting replaces
    // the contents and does not add to them.
    std::vector<Ref<EyeTarget>> seen{self};
    const std::array types{static_cast<int>(EyeTargetType::Actors)};
    registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, self.Get());
    EXPECT_EQ(seen, std::vector{facing});

    // Each target keeps its own place as others leave and come, and is seen where it stands now.
    const Ref<EyeTarget> later = Place("Actors", {0, 0, 30}, 180);
    // One target leaves while another moves from 30 metres away to a squared distance of 9.25,
    // within the limit of 25. The search has to use positions as they are now and not as they were
    // when the targets were listed.
    facing->Owner().SetActive(false);
    later->Owner().SetPosition({0.5f, 0, 3});
    registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, self.Get());
    EXPECT_EQ(seen, std::vector{later});
    // Coming back puts a target at the end of its kind's list, so it now follows the one that was
    // placed after it.
    facing->Owner().SetActive(true);
    registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, self.Get());
    EXPECT_EQ(seen, (std::vector{later, facing}));
}

TEST_F(EyeTargetsTest, WhatComesIntoViewTakesNoRoom) {
    SceneObject& viewer = Spawn("{}");
    std::vector<Ref<EyeTarget>> around;
    // With a yaw of 0 they look the same way as the viewer and show it their backs. They are in
    // range but not seen.
    for (int i = 0; i < 4; ++i) around.push_back(Place("Actors", {0.3f * float(i), 0, 2}, 0));
    std::vector<Ref<EyeTarget>> seen;
    const std::array types{static_cast<int>(EyeTargetType::Actors)};
    // This first call finds nothing, yet it must give the list room for all four, because the next
    // one is not allowed to allocate.
    registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, nullptr);
    ASSERT_TRUE(seen.empty()) << "all turned away";

    for (const Ref<EyeTarget>& target : around) target->Owner().SetRotation(Euler(0, 180, 0));
    const test::AllocationCounter allocations;
    registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, nullptr);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(seen.size(), 4u);

    // Nor does a target or two more than there have ever been, as a pooled pickup woken is.
    for (int more = 0; more < 2; ++more) {
        Place("Actors", {-0.3f * float(more + 1), 0, 2}, 180);
        // The counter is made after the target is placed, so the work of spawning stays out of the
        // count.
        const test::AllocationCounter again;
        registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, nullptr);
        EXPECT_EQ(again.Count(), 0u) << more + 1 << " more";
        EXPECT_EQ(seen.size(), 5u + size_t(more));
    }
}

// Pooled pickups lie switched off until they are handed out: a guest's list made before has room for them all.
TEST_F(EyeTargetsTest, AListMadeBeforeThePooledTargetsComeOutHasRoomForThem) {
    SceneObject& viewer = Spawn("{}");
    std::vector<Ref<EyeTarget>> pooled;
    for (int i = 0; i < 30; ++i) {
        // The farthest stands at x 1.45 and z 2, about 2.5 metres off and 36 degrees aside, so all
        // thirty are in view once switched on.
        pooled.push_back(Place("Pickup", {0.05f * float(i), 0, 2}, 180));
        pooled.back()->Owner().SetActive(false);
    }
    Place("Actors", {0, 0, 2}, 180);
    EXPECT_EQ(registry->List().size(), 1u);
    // Thirty pickups switched off and one actor switched on make 31, while the list above holds
    // the actor alone.
    EXPECT_EQ(registry->MostListed(), 31u) << "listed or not";

    const std::array types{static_cast<int>(EyeTargetType::Pickup)};
    std::vector<Ref<EyeTarget>> seen, anotherGuests;
    registry->MakeRoomToCollect(seen, types);  // as the guest starts
    for (const Ref<EyeTarget>& target : pooled) target->Owner().SetActive(true);
    // Collecting into another list first gets the registry's own work after thirty arrivals out of
    // the way. What is counted below is then the room in the first guest's list.
    registry->CollectVisible(anotherGuests, types, viewer, 25, 0.5f, 0.3f, nullptr);  // lays the squares anew
    const test::AllocationCounter allocations;
    registry->CollectVisible(seen, types, viewer, 25, 0.5f, 0.3f, nullptr);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(seen.size(), 30u);

    pooled.back()->Owner().Destroy();
    RunFrames(1);
    EXPECT_EQ(registry->MostListed(), 30u) << "a target destroyed is forgotten";
}

// The registry looks only near the viewer: it must see just what a look over every target would, in the same order,
// however the targets have moved since.
TEST_F(EyeTargetsTest, SeesWhatALookOverEveryTargetSees) {
    SceneObject& viewer = Spawn("{}");
    SceneObject& tray = Spawn("{}");
    std::vector<Ref<EyeTarget>> all;
    for (int i = 0; i < 60; ++i) {
        // A grid of ten by six, from x -12 to 12.3 and z -9 to 6.5, with headings scattered so
        // that some targets face the viewer and others do not.
        const Vec3 at(float(i % 10) * 2.7f - 12, 0, float(i / 10) * 3.1f - 9);
        all.push_back(Place("Pickup", at, float(i * 137 % 360)));
    }
    // Some ride on a tray, and move only with it.
    for (int i = 0; i < 4; ++i) {
        const Ref<EyeTarget> riding = Place("Pickup", {float(i) * 0.4f, 0, 0}, 180);
        riding->Owner().SetParent(&tray);
        all.push_back(riding);
    }
    const std::array types{static_cast<int>(EyeTargetType::Pickup)};

    const auto expectSameAsEveryTarget = [&](const char* when) {
        // The viewpoints take in the middle, a corner of the grid, the spot where targets are
        // crowded later, a place far from everything, and one a metre from where a target is
        // thrown.
        for (const Vec3& at : {Vec3(0), Vec3(-11, 0, -8), Vec3(5.9f, 0, 2.05f), Vec3(40, 0, 40), Vec3(499, 0, -2)}) {
            for (const float yaw : {0.0f, 90.0f, 200.0f}) {
                viewer.SetPosition(at);
                viewer.SetRotation(Euler(0, yaw, 0));
                std::vector<Ref<EyeTarget>> seen;
                registry->CollectVisible(seen, types, viewer, 9, 0.5f, 0.3f, nullptr);
                std::vector<Ref<EyeTarget>> expected;
                // The slow look is the measure: every listed pickup, in list order, through the
                // same test with the same limits. The lists are compared as vectors, so order
                // counts too.
                for (const Ref<EyeTarget>& target : *registry->GetEyeTargetsByType(EyeTargetType::Pickup)) {
                    if (target->IsInFOV(viewer, 9, 0.5f, 0.3f)) expected.push_back(target);
                }
                EXPECT_EQ(seen, expected) << when << " at " << at.x << ", " << at.z << " facing " << yaw;
            }
        }
    };
    expectSameAsEveryTarget("as placed");

    // Twenty-two targets are crowded between x 5.5 and 6.13, many to a square. Two of the riders,
    // 60 and 63, are among them, and the tray then carries those off again.
    for (size_t i = 0; i < all.size(); i += 3) all[i]->Owner().SetPosition({5.5f + float(i) * 0.01f, 0, 4});
    all[1]->Owner().SetPosition({499, 0, -3});  // thrown far past every square laid
    // No square can hold an infinite position. The registry has to cope with it and still agree
    // with the plain test.
    all[2]->Owner().SetPosition({Infinity, 0, 0});
    // The riders are not moved themselves here. Their places change through the parent alone,
    // which a search that watched only for direct moves would miss.
    tray.SetPosition({-10.5f, 0, -6});
    tray.SetRotation(Euler(0, 90, 0));
    expectSameAsEveryTarget("after moving");

    all[4]->Owner().SetActive(false);
    Place("Pickup", {0, 0, 1.5f}, 180);
    // The target thrown far out comes back among the others, so it must be found at its new place
    // and not lost with the old one.
    all[1]->Owner().SetPosition({6, 0, 2.5f});
    expectSameAsEveryTarget("after one left and one came");
}

}  // namespace
}  // namespace fernwick
