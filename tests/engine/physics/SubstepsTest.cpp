#include <deque>

#include <gtest/gtest.h>

#include "engine/physics/simulation/Body.h"
#include "engine/physics/simulation/Constraint.h"
#include "engine/physics/simulation/Contact.h"
#include "engine/physics/simulation/Fixture.h"
#include "engine/physics/simulation/Substeps.h"

namespace engine::physics {
namespace {

/// Loose bodies of a few shapes each, and the contacts between their shapes that an island would hold.
class LooseThings {
public:
    explicit LooseThings(int bodies, int shapesEach) {
        for (int i = 0; i < bodies; ++i) {
            Body& body = _bodies.emplace_back();
            for (int j = 0; j < shapesEach; ++j) {
                Fixture& fixture = _fixtures.emplace_back();
                fixture.id = static_cast<int>(_fixtures.size());
                fixture.body = &body;
                body.fixtures.push_back(&fixture);
            }
            _bodyList.push_back(&body);
        }
        island.bodies = _bodyList;
    }

    void Touch(int body, int shape, int otherBody, int otherShape) {
        Contact& contact = _contacts.emplace_back();
        contact.first = _bodies[body].fixtures[shape];
        contact.second = _bodies[otherBody].fixtures[otherShape];
        _contactList.push_back(&contact);
        island.contacts = _contactList;
    }

    Island island;

private:
    std::deque<Body> _bodies;
    std::deque<Fixture> _fixtures;
    std::deque<Contact> _contacts;
    std::vector<Body*> _bodyList;
    std::vector<Contact*> _contactList;
};

TEST(Substeps, APairTouchingInManyPlacesIsNoStackButThreeInARowAre) {
    constexpr float Step = 1 / 60.0f;

    // Two stools leant together: seat on seat, leg on leg and leg on seat.
    LooseThings pair(2, 3);
    pair.Touch(0, 0, 1, 0);
    pair.Touch(0, 1, 1, 1);
    pair.Touch(1, 2, 0, 0);
    EXPECT_FALSE(NeedsSubsteps(pair.island, Step));

    LooseThings one(2, 1);
    one.Touch(0, 0, 1, 0);
    EXPECT_FALSE(NeedsSubsteps(one.island, Step));

    // Three crates stacked, the middle one of two shapes.
    LooseThings stack(3, 2);
    stack.Touch(0, 0, 1, 0);
    stack.Touch(0, 1, 1, 0);
    stack.Touch(1, 1, 2, 0);
    EXPECT_TRUE(NeedsSubsteps(stack.island, Step));
}

/// As a chair's is until somebody sits on it.
Constraint FreeJointToTheWorld(Body& body) {
    Constraint joint;
    joint.body = &body;
    for (Freedom& freedom : joint.settings.linear) freedom = {-Infinity, Infinity};
    for (Freedom& freedom : joint.settings.angular) freedom = {-Infinity, Infinity};
    return joint;
}

TEST(Substeps, AJointThatLeavesItsBodyFreeNeitherStrainsNorHoldsWhatItsBodyTouches) {
    constexpr float Step = 0.02f;
    std::deque<Body> bodies(3);
    std::deque<Fixture> fixtures(4);
    for (int i = 0; i < 3; ++i) {
        bodies[i].awakeIndex = i;
        fixtures[i].id = i + 1;
        fixtures[i].body = &bodies[i];
        bodies[i].fixtures.push_back(&fixtures[i]);
    }
    Body& upper = bodies[0];
    Body& lower = bodies[1];
    Body& chair = bodies[2];
    Constraint chairsJoint = FreeJointToTheWorld(chair);

    // A chair whirled on its own strains nothing.
    chair.motion.angular = {0, 40, 0};
    std::vector<Body*> alone{&chair};
    std::vector<Constraint*> chairsJoints{&chairsJoint};
    EXPECT_FALSE(NeedsSubsteps({.bodies = alone, .constraints = chairsJoints}, Step));

    // Two links of a limp body whose knee is strained, lying on the floor and leaning on the chair: with the chair's
    // joint in their island or without it, they are solved as a limp body that has landed.
    Constraint knee;
    knee.body = &lower;
    knee.base = &upper;
    for (Freedom& angular : knee.settings.angular) angular = {-1, 1};
    lower.motion.angular = {0, 0, 20};
    std::deque<Contact> contacts(2);
    std::vector<Contact*> touching;
    for (int i = 0; i < 2; ++i) {
        contacts[i].first = &fixtures[1];
        contacts[i].second = i == 0 ? &fixtures[3] : &fixtures[2];
        contacts[i].points.emplace_back();
        touching.push_back(&contacts[i]);
    }
    std::vector<Body*> all{&upper, &lower, &chair};
    std::vector<Constraint*> kneeOnly{&knee};
    std::vector<Constraint*> kneeAndChair{&knee, &chairsJoint};
    Island without{.bodies = all, .contacts = touching, .constraints = kneeOnly};
    Island with{.bodies = all, .contacts = touching, .constraints = kneeAndChair};
    ASSERT_TRUE(without.needsSubsteps = NeedsSubsteps(without, Step));
    ASSERT_TRUE(with.needsSubsteps = NeedsSubsteps(with, Step));
    EXPECT_EQ(SolveCost(with), SolveCost(without));
}

}  // namespace
}  // namespace engine::physics
