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

TEST(Substeps, ALimpBodyCountsAsOneThingInAStack) {
    constexpr float Step = 0.02f;
    // A guest's thigh and shin, lying still, what may have come to rest on them, and a chair that nobody has sat on.
    std::deque<Body> bodies(6);
    std::deque<Fixture> fixtures(6);
    std::vector<Body*> all;
    for (int i = 0; i < 6; ++i) {
        bodies[i].awakeIndex = i;
        fixtures[i].id = i + 1;
        fixtures[i].body = &bodies[i];
        bodies[i].fixtures.push_back(&fixtures[i]);
        all.push_back(&bodies[i]);
    }
    Constraint knee;
    knee.body = &bodies[1];
    knee.base = &bodies[0];
    for (Freedom& angular : knee.settings.angular) angular = {-1, 1};
    bodies[0].constraints.push_back(&knee);
    bodies[1].constraints.push_back(&knee);
    Constraint chairsJoint = FreeJointToTheWorld(bodies[5]);
    bodies[5].constraints.push_back(&chairsJoint);
    std::vector<Constraint*> joints{&knee, &chairsJoint};

    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> touches;  ///< 0 the thigh, 1 the shin, 5 the chair, the rest loose things.
        bool isStack;
    };
    const Case cases[] = {
        {"a balloon on the thigh and the shin", {{2, 0}, {2, 1}, {1, 2}}, false},
        {"a bottle on the thigh and a shard on the shin", {{2, 0}, {3, 1}, {3, 1}}, false},
        {"a crate on a crate on the shin", {{2, 3}, {3, 1}}, true},
        {"a bottle across the thigh and a crate", {{2, 0}, {3, 2}}, true},
        {"a crate on a crate on a crate beside the guest", {{2, 3}, {4, 3}}, true},
        {"two bottles on the chair", {{2, 5}, {3, 5}}, true},
        {"the chair fallen on the shin", {{5, 1}, {1, 5}}, false},
    };
    for (const Case& test : cases) {
        std::deque<Contact> contacts;
        std::vector<Contact*> touching;
        for (const auto& [one, other] : test.touches) {
            Contact& contact = contacts.emplace_back();
            contact.first = &fixtures[one];
            contact.second = &fixtures[other];
            contact.points.emplace_back();
            touching.push_back(&contact);
        }
        EXPECT_EQ(NeedsSubsteps({.bodies = all, .contacts = touching, .constraints = joints}, Step), test.isStack)
            << test.what;
    }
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
