/*
 * Runs the simulation within the frame and carries poses between it and the scene. Queued
 * component changes are handed over first, then the world steps, and the bodies it moved are
 * queued and written to their transforms. The frame loop calls Step, FinishStep and Interpolate in
 * separate phases; contacts noted by a step wait in the reporter until they are delivered, and
 * interpolated bodies are written again between steps.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/scene/FrameLoop.h"

namespace engine {

// The world's callback uses the reporter, which is declared before the world and so is built
// before it and destroyed after it.
PhysicsSystem::PhysicsSystem()
    : _world([this](const physics::Contact& contact) { _reporter.NoteEnd(contact); },
             &physics::ContactReporter::MayBeHeard) {
    constexpr int BeforeAllScripts = -30000;
    ReadSettings();
    FrameLoop::Insert(Phase::Physics, "Physics.Step", this, &PhysicsSystem::Step);
    FrameLoop::Insert(Phase::Contacts, "Physics.Contacts", this, &PhysicsSystem::FinishStep);
    FrameLoop::Insert(Phase::Update, "Physics.Interpolate", this, &PhysicsSystem::Interpolate, BeforeAllScripts);
}

void PhysicsSystem::ReadSettings() {
    const Data settings = Assets::Document("config/physics");
    settings.AllowOnly({"gravity", "sleepThreshold", "passThrough", "materials"});
    _world.gravity = settings.Get("gravity", _world.gravity);
    _world.sleepThreshold = settings.Get("sleepThreshold", _world.sleepThreshold);

    // This is a copy, so the edits below take effect only once SetLayers hands the whole matrix
    // back.
    physics::Broadphase::LayerMatrix layers = _world.GetBroadphase().Layers();
    const Data passThrough = settings["passThrough"];
    for (const auto& [name, others] : passThrough.Members()) {
        const int layer = Layers::Index(name);
        if (layer < 0) others.Fail("there is no such layer");
        const auto mask = others.As<LayerMask>();
        for (int other = 0; other < Layers::Count; ++other) {
            if (mask.Contains(other)) physics::Broadphase::SetMeeting(layers, layer, other, false);
        }
    }
    _world.GetBroadphase().SetLayers(layers);
}

void PhysicsSystem::QueueSync(PhysicsComponent& component) {
    _toSync[static_cast<int>(component._role)].push_back(&component);
    _needsSync = true;
}

void PhysicsSystem::SyncQueued() {
    // A Sync may queue further components. Those that land in the current or a later queue are
    // still reached in this round; one for an earlier queue sets the flag again, which brings
    // another round.
    while (std::exchange(_needsSync, false)) {
        for (std::vector<Ref<PhysicsComponent>>& queue : _toSync) {
            // Indexed, with the size read anew each time, because a Sync that appends to this
            // queue may move its storage.
            for (size_t i = 0; i < queue.size(); ++i) {
                PhysicsComponent* component = queue[i];
                if (!component) continue;
                // Cleared before the call, so that a request made during Sync is queued again and
                // not lost.
                component->_syncRequested = false;
                component->Sync();
            }
            queue.clear();
        }
    }
}

void PhysicsSystem::Step() {
    if (!isSimulating) return;
    Sync();
    _world.Step(Time::FixedStep);
    _reporter.NoteStep(_world.NewsworthyContacts());

    _gliding.clear();
    for (const physics::Body* moved : _world.MovedBodies()) {
        PhysicsBody* body = moved->owner;
        // A body that is not dynamic and is led by its transform has nothing to write back; a
        // dynamic one takes the lead from its transform here.
        if (!body || (!moved->IsDynamic() && body->_ledByTransform)) continue;
        body->_ledByTransform = false;
        QueueWrite(*body);
        if (body->_interpolate && moved->IsAwake()) _gliding.push_back(body);
    }
    WritePoses(1);
}

void PhysicsSystem::FinishStep() {
    _reporter.Deliver();
    OnStepped();
}

void PhysicsSystem::Interpolate() {
    if (_gliding.empty() || !isSimulating) return;
    Sync();
    for (PhysicsBody* body : _gliding) {
        if (body && !body->_ledByTransform) QueueWrite(*body);
    }
    WritePoses(Time::StepFraction());
}

void PhysicsSystem::QueueWrite(PhysicsBody& body) {
    if (!std::exchange(body._writeQueued, true)) _toWrite.push_back(&body);
}

void PhysicsSystem::PutParentsFirst() {
    _writeOrder.clear();
    bool inOrder = true;
    for (size_t i = 0; i < _toWrite.size(); ++i) {
        uint64_t depth = 0;
        for (const SceneObject* above = _toWrite[i]->Owner().Parent(); above; above = above->Parent()) ++depth;
        // Depth fills the high half and the place in the queue the low half, so depth decides and
        // ties keep their order: depth 1 at place 7 sorts before depth 2 at place 0.
        const uint64_t key = depth << 32 | i;
        inOrder &= _writeOrder.empty() || _writeOrder.back().first < key;
        _writeOrder.emplace_back(key, _toWrite[i]);
    }
    // Keys that already rise need no sorting.
    if (inOrder) return;
    std::ranges::sort(_writeOrder, {}, &std::pair<uint64_t, PhysicsBody*>::first);
    for (size_t i = 0; i < _toWrite.size(); ++i) _toWrite[i] = _writeOrder[i].second;
}

void PhysicsSystem::WritePoses(float fraction) {
    // A write drags the bodies below along, and those queue up again to be put back: a body written before the one
    // above it would be written twice, as every limb of a ragdoll was once its hips had been.
    PutParentsFirst();
    _writingPoses = true;
    // Show can lengthen the list, so the size is read on each pass.
    for (size_t i = 0; i < _toWrite.size(); ++i) {
        PhysicsBody& body = *_toWrite[i];
        const physics::Body& simulated = body.Simulated();
        const bool glides = body._interpolate && fraction < 1 && simulated.IsAwake() && !simulated.whipped;
        // Reset before Show, or a body dragged along later by one above it could not queue up
        // again.
        body._writeQueued = false;
        // At a fraction of 0.25 a gliding body is shown a quarter of the way from its previous
        // pose to its settled one.
        body.Show(glides ? Lerp(simulated.previousPose, simulated.settledPose, fraction) : simulated.pose);
    }
    _toWrite.clear();
    _writingPoses = false;
}

}  // namespace engine
