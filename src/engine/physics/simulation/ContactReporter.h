#pragma once

#include "engine/physics/Collision.h"
#include "engine/physics/simulation/Contact.h"

namespace engine::physics {

/// Turns contacts into calls of the listeners. Everything is copied before the first call, so a listener may do as it
/// likes; exits that it causes join the end of the queue, and so always follow their enter.
class ContactReporter {
public:
    /// Whether anybody would be told of a trigger's contact that began now. A visit that nobody hears needs not be
    /// followed: who comes to listen later hears of the visits that he finds begun.
    static bool MayBeHeard(const Contact& contact);

    void NoteStep(std::span<Contact* const> contacts);
    void NoteEnd(const Contact& contact);
    void Deliver();

private:
    enum class Moment { Enter, Stay, Exit };

    struct Report {
        Moment moment;
        bool isTrigger;
        Collision collision;  ///< As the contact's first fixture sees it.
        Ref<PhysicsBody> thisBody;
    };
    struct Visit {
        const Contact* contact;
        Report stay;
    };

    static Report Describe(const Contact& contact, Moment moment);
    static void Tell(const Report& report);

    std::vector<Report> _queue;
    std::vector<Visit> _visits;  ///< Who is inside a trigger, where somebody listens.
    bool _delivering = false;
};

}  // namespace engine::physics
