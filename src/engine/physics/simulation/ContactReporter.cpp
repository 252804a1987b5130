/*
 * Copies what contacts did in a step into a queue of reports and later plays that queue to the
 * listeners on both sides. NoteStep and NoteEnd fill the queue through Describe; Deliver empties
 * it through Tell, first as the contact's first fixture sees it, then turned round. A heard
 * trigger contact is also kept in _visits, from which each later NoteStep queues a stay until
 * NoteEnd removes it.
 */
#include "engine/physics/simulation/ContactReporter.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/base/Random.h"

namespace engine::physics {
namespace {

Ref<PhysicsBody> BodyOf(const Fixture& fixture) { return fixture.body ? fixture.body->owner : nullptr; }

/// Room for more classes than the game has, so that one first met late in the evening takes no new memory.
constexpr size_t RoomForClasses = 1024;

/// Whether components of this class hear contacts of the kind. A bone of a guest carries a dozen components and a
/// cast that fails is slow, so each class is asked once. Kept in order of the address of the class's type
/// information, which compares at once where its name would be compared letter by letter; should a class have two,
/// it is only asked twice.
template <class Listener>
bool Listens(const Object& component) {
    using Known = std::pair<const std::type_info*, bool>;
    // One table for each listener interface and thread, so it needs no lock.
    thread_local std::vector<Known> known = [] {
        std::vector<Known> room;
        room.reserve(RoomForClasses);
        return room;
    }();
    const std::type_info* type = &typeid(component);
    // The place found serves both the look-up and the insertion, which keeps the order. std::less
    // orders unrelated addresses, which a bare < need not.
    const auto place = std::ranges::lower_bound(known, type, std::less{}, &Known::first);
    if (place != known.end() && place->first == type) return place->second;
    const bool listens = dynamic_cast<const Listener*>(&component) != nullptr;
    known.insert(place, {type, listens});
    return listens;
}

template <class Listener, class Call>
void ForEachListener(const Collider& collider, const PhysicsBody* body, Call call) {
    const auto visit = [&](const SceneObject& object) {
        // By index, since a listener may add components.
        for (size_t i = 0; i < object.Components().size() && object.IsActive(); ++i) {
            Component* component = object.Components()[i];
            if (!component || !Listens<Listener>(*component)) continue;
            const Random::Drawing drawing(*component);
            call(*dynamic_cast<Listener*>(component));
        }
    };
    visit(collider.Owner());
    // A body on the collider's own object is passed over, or its listeners would be called twice.
    if (body && &body->Owner() != &collider.Owner()) visit(body->Owner());
}

/// Counts a listener whether its object is active or not: one on an object that is not cannot have a collider in the
/// world either.
bool HearsTriggers(Fixture& fixture) {
    Fixture::Ears& ears = fixture.ears;
    const SceneObject& object = fixture.owner->Owner();
    const PhysicsBody* body = BodyOf(fixture).Get();
    const SceneObject* bodyObject = body ? &body->Owner() : nullptr;
    const uint32_t bodyObjectVersion = bodyObject ? bodyObject->HierarchyVersion() : 0;
    // The kept answer holds while the body's object is the same one and neither version has
    // changed. The address is compared too, since another object may have the same version number.
    if (ears.known && ears.objectVersion == object.HierarchyVersion() && ears.bodyObject == bodyObject &&
        ears.bodyObjectVersion == bodyObjectVersion)
        return ears.hearTriggers;

    const auto hears = [](const SceneObject& listener) {
        return std::ranges::any_of(listener.Components(), [](const Component* component) {
            return component && Listens<ITriggerListener>(*component);
        });
    };
    ears = {bodyObject, object.HierarchyVersion(), bodyObjectVersion, true,
            hears(object) || (bodyObject && hears(*bodyObject))};
    return ears.hearTriggers;
}

template <class Listener>
bool HasListener(const Contact& contact) {
    bool any = false;
    for (const Fixture* fixture : {contact.first, contact.second}) {
        // Unlike HearsTriggers, this counts only listeners on active objects, those that a call
        // would reach now.
        if (!any) ForEachListener<Listener>(*fixture->owner, BodyOf(*fixture), [&](Listener&) { any = true; });
    }
    return any;
}

void CopyPoints(const Contact& contact, Collision& collision) {
    if (contact.points.empty()) return;
    // Impulse decides, and the deeper point wins a tie: with no impulse on either, a gap of -0.002
    // beats one of 0.004. This point goes first, and is copied even if it would fail the test for
    // touching below.
    const auto hardest = std::ranges::max_element(
        contact.points, {}, [](const Contact::Point& point) { return std::pair(point.impulse, -point.gap); });
    const auto add = [&](const Contact::Point& point) {
        // Scenery stays where it was found; a body may have come a long way in the step.
        const Vec3 position = contact.first->body ? point.onSecond : point.onFirst;
        collision.points[collision.pointCount++] = {position, point.normal, point.gap};
    };
    add(*hardest);
    for (const Contact::Point& point : contact.points) {
        const bool touches = point.impulse > 0 || point.gap < Contact::Margin / 2;
        if (touches && &point != &*hardest && collision.pointCount < std::ssize(collision.points)) add(point);
    }
}

}  // namespace

ContactReporter::Report ContactReporter::Describe(const Contact& contact, Moment moment) {
    Report report{moment,
                  contact.isTrigger,
                  {contact.first->owner, contact.second->owner, BodyOf(*contact.second)},
                  BodyOf(*contact.first)};
    if (moment != Moment::Exit && !contact.isTrigger) {
        report.collision.impulse = contact.impulse;
        // The contact keeps the velocity of the first relative to the second; a report gives that
        // of the other side relative to this one.
        report.collision.relativeVelocity = -contact.approachVelocity;
        CopyPoints(contact, report.collision);
    }
    return report;
}

bool ContactReporter::MayBeHeard(const Contact& contact) {
    return HearsTriggers(*contact.first) || HearsTriggers(*contact.second);
}

void ContactReporter::NoteStep(std::span<Contact* const> contacts) {
    // Ends come first, so that a visit that is over has left _visits before the stays are queued
    // from it. Visits that begin now are added after that loop, and so get no stay in the step of
    // their enter.
    for (Contact* contact : contacts) {
        if (!contact->touching) NoteEnd(*contact);
    }
    for (const Visit& visit : _visits) _queue.push_back(visit.stay);

    for (Contact* contact : contacts) {
        // Asked only when the two were not touching before; the answer is then kept, so that the
        // exit goes by the same one as the enter.
        if (!contact->wasTouching) {
            contact->isHeard = contact->isTrigger ? HasListener<ITriggerListener>(*contact)
                                                  : HasListener<ICollisionListener>(*contact);
        }
        if (!contact->touching || !contact->isHeard) continue;
        _queue.push_back(Describe(*contact, contact->wasTouching ? Moment::Stay : Moment::Enter));
        if (contact->isTrigger) _visits.push_back({contact, Describe(*contact, Moment::Stay)});
    }
}

void ContactReporter::NoteEnd(const Contact& contact) {
    if (!contact.isHeard) return;
    _queue.push_back(Describe(contact, Moment::Exit));
    // A visit left behind would have its stay queued again in each step after the exit.
    if (contact.isTrigger) std::erase_if(_visits, [&](const Visit& visit) { return visit.contact == &contact; });
}

void ContactReporter::Deliver() {
    // A Deliver called from within a listener returns at once; the loop already running reaches
    // whatever was added.
    if (std::exchange(_delivering, true)) return;
    for (size_t i = 0; i < _queue.size(); ++i) {
        // Copied, because a listener that ends a contact makes the queue grow, which may move its
        // elements.
        Report report = _queue[i];
        Collision& collision = report.collision;
        if (!collision.thisCollider || !collision.otherCollider) continue;
        Tell(report);

        // For the second side the colliders and bodies change places, and whatever has a direction
        // is reversed. Positions and gaps are the same from both sides.
        std::swap(collision.thisCollider, collision.otherCollider);
        std::swap(collision.otherBody, report.thisBody);
        collision.impulse = -collision.impulse;
        collision.relativeVelocity = -collision.relativeVelocity;
        for (ContactPoint& point : collision.points) point.normal = -point.normal;
        Tell(report);
    }
    _queue.clear();
    _delivering = false;
}

void ContactReporter::Tell(const Report& report) {
    // Both tables are indexed by Moment, so they must keep its order: enter, stay, exit.
    static constexpr std::array TriggerCalls{&ITriggerListener::OnTriggerEnter, &ITriggerListener::OnTriggerStay,
                                             &ITriggerListener::OnTriggerExit};
    static constexpr std::array CollisionCalls{&ICollisionListener::OnCollisionEnter,
                                               &ICollisionListener::OnCollisionStay,
                                               &ICollisionListener::OnCollisionExit};
    const Collision& collision = report.collision;
    const int moment = static_cast<int>(report.moment);

    if (report.isTrigger) {
        ForEachListener<ITriggerListener>(*collision.thisCollider, report.thisBody, [&](ITriggerListener& listener) {
            Guarded("A trigger listener", [&] { (listener.*TriggerCalls[moment])(*collision.otherCollider); });
        });
    } else {
        ForEachListener<ICollisionListener>(
            *collision.thisCollider, report.thisBody, [&](ICollisionListener& listener) {
                Guarded("A collision listener", [&] { (listener.*CollisionCalls[moment])(collision); });
            });
    }
}

}  // namespace engine::physics
