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

    void Clear() {
        bodies.clear();
        contacts.clear();
        constraints.clear();
    }
};

}  // namespace engine::physics
