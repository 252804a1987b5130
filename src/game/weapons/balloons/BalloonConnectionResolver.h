#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/framework/IBalloonConnections.h"
#include "game/core/Game.h"

namespace engine {
class PhysicsBody;
}

namespace fernwick {

class Balloon;

/// Which balloon holds what, across the club: popping or letting go of one balloon lets go of those tied to it, and a
/// guest who gets up lets go of every balloon on its bones. It also keeps the spin damping that a body had before its
/// first balloon, however many are tied to it, so that the last one gives it back.
class BalloonConnectionResolver final : public Component, public IBalloonConnections {
public:
    static void Describe(Schema<BalloonConnectionResolver>& schema) { schema.NoSettings(); }

    struct BalloonConnection {
        Ref<fernwick::Balloon> balloon;
        Ref<SceneObject> connection;
    };

    /// One record a balloon: a second one for the same balloon is not added.
    void RegisterConnection(Balloon& balloon, SceneObject& connection);
    /// The balloon's record, whatever it holds.
    void UnregisterConnection(const Balloon& balloon);
    /// The balloons tied to `balloon`, in the order they were tied.
    bool IsInConnectionWithOtherBallon(const Balloon& balloon, std::vector<Ref<Balloon>>& otherBalloons) const;
    void UnconnectAllConnectedTo(std::span<const SceneObject* const> targets, bool canFlyAfter) override;
    std::span<const BalloonConnection> Connections() const { return _balloonConnections; }

    /// A balloon takes hold of a body and damps its spin: the body's own damping is kept at its first balloon.
    void HoldDamping(engine::PhysicsBody& body, float damping);
    /// A balloon lets go: the last one gives the body its own damping back.
    void ReleaseDamping(engine::PhysicsBody& body);

private:
    struct HeldBody {
        Ref<engine::PhysicsBody> body;
        float ownDamping = 0;
        int balloons = 0;
    };

    std::vector<BalloonConnection> _balloonConnections;
    std::vector<HeldBody> _heldBodies;
};

/// Makes the club's resolver known to the balloons.
class BalloonConnectionResolverInstaller final : public Installer {
public:
    static void Describe(Schema<BalloonConnectionResolverInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<BalloonConnectionResolver> _resolver;
};

}  // namespace fernwick
