#pragma once

#include <span>
#include <vector>

namespace engine::physics {

struct Body;
struct Contact;
class Constraint;

/// Dynamic bodies that touch or are jointed, with what holds between them. They are solved together, and sleep so.
/// The lists belong to whoever gathered the island.
struct Island {
    std::span<Body*> bodies;
    std::span<Contact*> contacts;
    std::span<Constraint*> constraints;
    /// Contacts whose fixtures were found apart while gathering. They are told so after the solve.
    std::span<Contact*> parted;
    bool needsSubsteps = false;
    float cost = 0;  ///< A guess at the solver's work, to hand out the heavy ones first.
    int group = 0;   ///< The first island of those that share a kinematic body with it.
};

/// The lists of a step's islands, one island after another.
struct GatheredIslands {
    std::vector<Body*> bodies;
    std::vector<Contact*> contacts;
    std::vector<Constraint*> constraints;
    std::vector<Contact*> parted;

    void Clear() {
        bodies.clear();
        contacts.clear();
        constraints.clear();
        parted.clear();
    }
};

}  // namespace engine::physics
