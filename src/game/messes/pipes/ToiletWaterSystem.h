#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/services/Container.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/cycle/IPlayerActivityLogic.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class FaucetSystem;
class HintTarget;
class HintTargeter;
class ITutorialState;
class PersistentUpdateService;
class SocketBase;
class SocketJoint;
class Socketable;
class WaterFlow;
class WaterPuddle;

enum class ToiletSocketState { Default, Free, Broken };

/// One joint of the pipe, and what hangs on it: the spray from it when it is open, the puddle under it and the tap
/// that it feeds.
struct TubeSocket {
    static void Describe(Schema<TubeSocket>& schema);

    Ref<SocketJoint> socket;
    Ref<ParticleSystem> unsocketFx;
    ToiletSocketState socketState = ToiletSocketState::Default;
    Ref<FaucetSystem> faucetSystem;
    Ref<WaterPuddle> waterPuddle;
    Ref<WaterFlow> waterFlow;
    Ref<HintTarget> hintTarget;
};

/// The restroom's pipe. Every so often a sound length of it is knocked out of its joint: water pours from the joint,
/// the taps after it run dry and a puddle spreads under it until a tube is put back. A crushed tube leaks, and the taps
/// after it run thinner. The joints are listed in the water's order, each one feeding all that come after it.
class ToiletWaterSystem final : public Component, public IHintableTarget, public IPlayerActivityLogic {
public:
    static void Describe(Schema<ToiletWaterSystem>& schema);

    /// A tube put back that pays: at most one in each knock interval.
    static Event<> OnAnyTubeFixed;

    void ResetAutoSpawnTimer() override { _knockTimer = 0; }

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::WaterFlowSystemFix; }

    std::span<const TubeSocket> TubeSockets() const { return _tubeSockets; }
    /// The joint that pours, if any.
    const TubeSocket* WaterfallSocket() const { return _waterfallSocket; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void FixedStep(float deltaTime);
    void KnockOutRandomTube();
    void OnAttached(SocketBase& socket, Socketable& socketable, bool forced);
    void OnUnattached(SocketBase& socket, Socketable& socketable);
    TubeSocket* FindSocket(const Socketable& socketable);
    void UpdateWaterStates();
    void CloseWaterfall();
    void BreakOut(TubeSocket& tubeSocket);
    void ReleaseHint(TubeSocket& tubeSocket);
    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    bool IsWatched(const DistanceCheckAgent& agent, const DistanceCheckArea& area) const;
    bool IsTutorial() const;

    std::vector<TubeSocket> _tubeSockets;
    float _valveBrokeInfluence = 0.25f;
    float _puddleScaleSpeed = 0.3f;
    LayerMask _hitLayer;
    float _knockInterval = 30;
    CheckAgentType _playerAgentType{};
    std::vector<Ref<DistanceCheckArea>> _areasToActivateSystem;
    Vec3 _hintOffset{0, 0.3f, 0};
    Asset<Sound> _leakSound;  ///< The gush as water breaks out of a joint.
    int _leakBurst = 0;       ///< Drops more from the spray as it does.

    Ref<PersistentUpdateService> _updates;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<ITutorialState> _tutorial;
    Ref<HintTargeter> _hintTargeter;
    Ref<IAudioService> _audio;
    std::vector<Ref<DistanceCheckArea>> _activeAreasToActivateSystem;
    TubeSocket* _waterfallSocket = nullptr;
    bool _isFlowing = false;
    bool _isPlayerInActiveArea = false;
    bool _hasStarted = false;  ///< Its first update has run, and the club is open.
    float _knockTimer = 0;
    float _incomeThrottleTimer = 0;
    std::vector<TubeSocket*> _defaultSocketsBuffer;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
};

}  // namespace fernwick
