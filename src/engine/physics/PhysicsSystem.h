#pragma once

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/simulation/ContactReporter.h"
#include "engine/physics/simulation/World.h"
#include "engine/scene/System.h"

namespace engine {

/// Ties the simulation to the scene and the frame. For this module's own use; game code has `Physics`.
class PhysicsSystem final : public System {
public:
    PhysicsSystem();

    bool isSimulating = true;
    /// Raised after the contacts of each step are delivered.
    Event<> OnStepped;

    physics::World& GetWorld() { return _world; }

    void QueueSync(PhysicsComponent& component);
    void Sync() {
        if (_needsSync) SyncQueued();
    }
    /// True while simulated poses are being written to transforms.
    bool IsWritingPoses() const { return _writingPoses; }
    void QueueWrite(PhysicsBody& body);
    void DeliverReports() { _reporter.Deliver(); }

private:
    void ReadSettings();
    void SyncQueued();
    void Step();
    void FinishStep();
    void Interpolate();
    /// Interpolated bodies are shown at this fraction of their last step.
    void WritePoses(float fraction);
    /// Orders the bodies to be written so that each comes after those that it hangs below, as it came otherwise.
    void PutParentsFirst();

    physics::ContactReporter _reporter;
    physics::World _world;
    std::array<std::vector<Ref<PhysicsComponent>>, 3> _toSync;
    std::vector<PhysicsBody*> _toWrite;
    /// Depth below the root, then place in the queue; kept for its room.
    std::vector<std::pair<uint64_t, PhysicsBody*>> _writeOrder;
    std::vector<Ref<PhysicsBody>> _gliding;
    bool _needsSync = false;
    bool _writingPoses = false;
};

}  // namespace engine
