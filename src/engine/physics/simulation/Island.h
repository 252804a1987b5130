#pragma once

#include <vector>

namespace engine::physics {

struct Body;
struct Contact;
class Constraint;

/// Dynamic bodies that touch or are jointed, with what holds between them. They are solved together, and sleep so.
struct Island {
    std::vector<Body*> bodies;
    std::vector<Contact*> contacts;
    std::vector<Constraint*> constraints;
    /// Contacts whose fixtures were found apart while gathering. They are told so after the solve.
    std::vector<Contact*> parted;
    bool needsSubsteps = false;
    float cost = 0;  ///< A guess at the solver's work, to hand out the heavy ones first.
    int group = 0;   ///< The first island of those that share a kinematic body with it.

    void Clear() {
        bodies.clear();
        contacts.clear();
        constraints.clear();
        parted.clear();
        needsSubsteps = false;
        cost = 0;
        group = 0;
    }
};

}  // namespace engine::physics
