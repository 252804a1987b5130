#pragma once

#include "game/core/update/PersistentUpdateService.h"

namespace engine {
class PhysicsBody;
}

namespace fernwick {

/// While activated, keeps the last few frames' velocities of the body on its object. A hand slows down just as it lets
/// go, so the fastest of them says more about a fling than the latest does.
class PhysicVelocityHistory final : public Component {
public:
    struct PhysicData {
        Vec3 physicVelocity;
        Vec3 physicAngularVelocity;
        Vec3 worldVelocity;  ///< Metres moved since the sample before; not per second.

        float PhysicMagnitude() const { return Length(physicVelocity); }
        float WorldMagnitude() const { return Length(worldVelocity); }
    };

    static void Describe(Schema<PhysicVelocityHistory>& schema);

    void Activate();
    /// The samples stay.
    void Deactivate() { _isActive = false; }
    bool IsActive() const { return _isActive; }

    PhysicData FastestPhysicData() const;
    /// The slot that the next sample goes into.
    int CurrentSaveDataStep() const { return _saveDataStep; }

private:
    void Inject(Container& services) override { services.Fill(_updates); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Sample(float deltaTime);

    int _saveDataSteps = 3;  ///< Frames that are remembered.

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    Ref<PhysicsBody> _body;
    std::vector<PhysicData> _savedPhysicData;
    int _saveDataStep = 0;
    Vec3 _savedWorldPos;
    bool _isActive = false;
};

}  // namespace fernwick
