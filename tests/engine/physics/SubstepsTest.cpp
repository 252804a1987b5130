#include <deque>

#include <gtest/gtest.h>

#include "engine/physics/simulation/Body.h"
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

}  // namespace
}  // namespace engine::physics
