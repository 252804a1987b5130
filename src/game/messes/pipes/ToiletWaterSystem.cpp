/*
 * Runs a pipe made of tube sockets, where each socket's state decides how much water its faucet
 * may give. Tubes going in or out arrive as socket events, which set the state and then have
 * UpdateWaterStates walk the whole pipe again in list order. The first open joint becomes the
 * waterfall socket, whose puddle grows in the regular update and whose water is poured in the
 * fixed one while the player is in a watched area. Outside the tutorial a timer knocks out a sound
 * tube now and then, and putting one back can raise the event that others pay for.
 */
#include "game/messes/pipes/ToiletWaterSystem.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketJoint.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/pipes/ToiletTube.h"
#include "game/messes/pipes/WaterPuddle.h"
#include "game/painting/water/WaterFlow.h"
#include "game/progress/tutorial/ITutorialState.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = ToiletWaterSystem;

constexpr float CollisionsOffFor = 0.1f;  ///< Seconds that a tube knocked out passes through the pipe.

// The kind of tube is told by its component, so a socket holding a plain ToiletTube counts as
// sound.
bool IsCrushed(const Socketable& socketable) { return socketable.Owner().GetComponent<ToiletTubeCrushed>() != nullptr; }

// A tube just let go would catch on the joint's own colliders, so it passes through everything for a moment.
void LetFallThrough(Pickup& pickup) {
    const Ref<PhysicsBody> body = pickup.Body();
    if (!body) return;
    body->SetDetectCollisions(false);
    Tweens::DelayedCall(body.Get(), CollisionsOffFor, [body] {
        if (body) body->SetDetectCollisions(true);
    });
}

}  // namespace

// One event serves every water system, so a listener hears of mends on any pipe and has to remove
// itself when it is done.
Event<> ToiletWaterSystem::OnAnyTubeFixed;

void TubeSocket::Describe(Schema<TubeSocket>& schema) {
    schema.Required("socket", &TubeSocket::socket)
        .Required("unsocketFx", &TubeSocket::unsocketFx)
        .Field("socketState", &TubeSocket::socketState)
        .Required("faucetSystem", &TubeSocket::faucetSystem)
        .Required("waterPuddle", &TubeSocket::waterPuddle)
        .Required("waterFlow", &TubeSocket::waterFlow);
}

void ToiletWaterSystem::Describe(Schema<ToiletWaterSystem>& schema) {
    schema.Required("tubeSockets", &Self::_tubeSockets)
        .Field("valveBrokeInfluence", &Self::_valveBrokeInfluence)
        .Field("puddleScaleSpeed", &Self::_puddleScaleSpeed)
        .Required("hitLayer", &Self::_hitLayer)
        .Field("knockInterval", &Self::_knockInterval)
        .Required("playerAgentType", &Self::_playerAgentType)
        .Field("areasToActivateSystem", &Self::_areasToActivateSystem)
        .Field("hintOffset", &Self::_hintOffset)
        .Field("leakSound", &Self::_leakSound)
        .Field("leakBurst", &Self::_leakBurst);
}

void ToiletWaterSystem::Inject(Container& services) {
    services.Fill(_updates, _distanceCheckSystem, _audio);
    // The tutorial and the hints are optional: either may be null, and both are tested before use.
    _tutorial = services.TryResolve<ITutorialState>();
    _hintTargeter = services.TryResolve<HintTargeter>();
}

// Room for eight sockets is set aside so that gathering candidates need not allocate; a longer
// pipe still works, as the vector grows.
void ToiletWaterSystem::Awake() { _defaultSocketsBuffer.reserve(8); }

void ToiletWaterSystem::OnEnable() {
    // Both timers begin full, so the first update outside the tutorial knocks out a tube at once
    // and the first mend is not held back by the throttle.
    _knockTimer = _knockInterval;
    _incomeThrottleTimer = _knockInterval;
    for (TubeSocket& tubeSocket : _tubeSockets) {
        ListenWhileEnabled(tubeSocket.socket, &SocketBase::Attached, &Self::OnAttached);
        ListenWhileEnabled(tubeSocket.socket, &SocketBase::Unattached, &Self::OnUnattached);
    }
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle, true);
    // Each update type has its own handle, and OnDisable removes each with the handle it was
    // registered under.
    _updates->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Self::FixedStep}, _fixedUpdateHandle, true);
    ListenWhileEnabled(_distanceCheckSystem, &DistanceCheckSystem::OnAgentInArea, &Self::OnAgentInArea);
    ListenWhileEnabled(_distanceCheckSystem, &DistanceCheckSystem::OnAgentLeaveArea, &Self::OnAgentLeaveArea);
}

void ToiletWaterSystem::OnDisable() {
    for (TubeSocket& tubeSocket : _tubeSockets) ReleaseHint(tubeSocket);
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _updates->RemoveUpdate(PersistentUpdateType::Fixed, _fixedUpdateHandle);
}

bool ToiletWaterSystem::IsTutorial() const { return _tutorial && _tutorial->IsTutorial(); }

void ToiletWaterSystem::UpdateStep(float deltaTime) {
    // Tubes attached before the first update count as fitted from the beginning; OnAttached reads
    // this flag to leave them unpaid.
    _hasStarted = true;
    // During the tutorial both timers stand still, so no tube is knocked out by chance.
    if (!IsTutorial()) {
        _knockTimer += deltaTime;
        _incomeThrottleTimer += deltaTime;
        if (_knockTimer >= _knockInterval) {
            KnockOutRandomTube();
            _knockTimer = 0;
        }
    }
    if (_waterfallSocket) _waterfallSocket->waterPuddle->UpdateScale(_puddleScaleSpeed * deltaTime);
}

// The water is worth pouring only where the player may see it land.
void ToiletWaterSystem::FixedStep(float) {
    if (!_isPlayerInActiveArea || !_waterfallSocket) return;
    WaterFlow& flow = *_waterfallSocket->waterFlow;
    flow.UpdateValve(1);
    RaycastHit hit;
    flow.Raycast(hit, {_hitLayer, Triggers::Ignore});
}

void ToiletWaterSystem::KnockOutRandomTube() {
    for (TubeSocket& tubeSocket : _tubeSockets) {
        // Only sound tubes are candidates; open joints and crushed tubes are left alone.
        if (tubeSocket.socketState == ToiletSocketState::Default) _defaultSocketsBuffer.push_back(&tubeSocket);
    }
    if (_defaultSocketsBuffer.empty()) return;
    // The index has to stay below the count: three candidates allow 0, 1 or 2. Clearing the buffer
    // afterwards drops only pointers, so the chosen entry, which lives in _tubeSockets, remains
    // valid.
    TubeSocket& chosen = *_defaultSocketsBuffer[Random::Range(0, static_cast<int>(_defaultSocketsBuffer.size()))];
    _defaultSocketsBuffer.clear();
    const Ref<Socketable> tube = chosen.socket->GetFirst();
    if (!tube) return;
    // The state is not touched here; OnUnattached sets it to Free when the socket reports the tube
    // gone.
    chosen.socket->ForceUnattach(*tube, false);
    if (const Ref<Pickup> pickup = tube->GetPickup()) LetFallThrough(*pickup);
}

TubeSocket* ToiletWaterSystem::FindSocket(const Socketable& socketable) {
    const Ref<SocketBase> last = socketable.LastSocket();
    for (TubeSocket& tubeSocket : _tubeSockets) {
        // The match goes by the tube's last socket, so on release that must still name the joint
        // it has just left. With no last socket the result is null and the caller does nothing to
        // the water.
        if (last && tubeSocket.socket.Get() == last.Get()) return &tubeSocket;
    }
    return nullptr;
}

// The tubes that are fitted as the club opens were never out: nobody put them back.
void ToiletWaterSystem::OnAttached(SocketBase&, Socketable& socketable, bool) {
    if (_hasStarted) {
        // Any tube put in, even a crushed one, puts off the next knock by a full interval.
        _knockTimer = 0;
        OnPlayerActivity();
    }
    TubeSocket* tubeSocket = FindSocket(socketable);
    if (!tubeSocket) return;
    // Kept before the state is overwritten, because only a change into Default can be paid.
    const ToiletSocketState was = tubeSocket->socketState;
    if (IsCrushed(socketable)) {
        tubeSocket->socketState = ToiletSocketState::Broken;
    } else {
        tubeSocket->socketState = ToiletSocketState::Default;
        // The throttle allows one payment per interval: with an interval of 60 seconds, a second
        // mend 20 seconds after a paid one changes the water but raises no event.
        if (_hasStarted && was != ToiletSocketState::Default && _incomeThrottleTimer >= _knockInterval) {
            _incomeThrottleTimer = 0;
            OnAnyTubeFixed();
        }
    }
    UpdateWaterStates();
    ReleaseHint(*tubeSocket);
}

void ToiletWaterSystem::OnUnattached(SocketBase&, Socketable& socketable) {
    TubeSocket* tubeSocket = FindSocket(socketable);
    if (!tubeSocket) return;
    tubeSocket->socketState = ToiletSocketState::Free;
    // The walk below finds crushed tubes through their sockets, so one that has just left must
    // have its water stopped here.
    if (const Ref<ToiletTubeCrushed> crushed = socketable.Owner().GetComponent<ToiletTubeCrushed>()) crushed->StopFx();
    UpdateWaterStates();
    // In the tutorial the hint stays on the open joint until a tube is attached there or the
    // system is disabled.
    if (!IsTutorial()) ReleaseHint(*tubeSocket);
}

// The pressure falls by each crushed tube on the way, and an open joint takes all the water that reaches it.
void ToiletWaterSystem::UpdateWaterStates() {
    // With an influence of 0.3, joints that are sound, crushed, open and sound get 1, 0.7, 0 and
    // 0. The crushed joint's own faucet already has the lower value, as the loss is taken off
    // before the valve is set.
    float pressure = 1;
    TubeSocket* open = nullptr;
    for (TubeSocket& tubeSocket : _tubeSockets) {
        if (!open) {
            if (tubeSocket.socketState == ToiletSocketState::Broken) {
                const Ref<Socketable> first = tubeSocket.socket->GetFirst();
                if (const Ref<ToiletTubeCrushed> crushed =
                        first ? first->Owner().GetComponent<ToiletTubeCrushed>() : nullptr) {
                    crushed->PlayFx();
                    pressure = std::max(0.f, pressure - _valveBrokeInfluence);
                }
            } else if (tubeSocket.socketState == ToiletSocketState::Free) {
                tubeSocket.unsocketFx->Play();
                // The burst belongs to a change of waterfall only; a walk that finds the same
                // joint open again must not repeat it. The old waterfall is closed before the
                // pointer moves on, as CloseWaterfall works through that pointer.
                if (_waterfallSocket != &tubeSocket) {
                    CloseWaterfall();
                    BreakOut(tubeSocket);
                }
                _waterfallSocket = &tubeSocket;
                open = &tubeSocket;
                pressure = 0;
                tubeSocket.faucetSystem->SetMaximmumValve(0);
                // Skips the lines below, which would stop the effect just started.
                continue;
            }
        }
        tubeSocket.unsocketFx->Stop();
        tubeSocket.faucetSystem->SetMaximmumValve(pressure);
    }
    if (open) {
        _isFlowing = true;
    } else {
        // Closing comes before the pointer is cleared, since CloseWaterfall returns at once on
        // null.
        CloseWaterfall();
        _waterfallSocket = nullptr;
        _isFlowing = false;
    }
}

void ToiletWaterSystem::CloseWaterfall() {
    // Nothing is flowing yet, as when the first joint opens.
    if (!_waterfallSocket) return;
    WaterFlow& flow = *_waterfallSocket->waterFlow;
    flow.UpdateValve(0, true);
    flow.ChangeFxState(false);
}

// Water that reaches an open joint bursts out of it, whether the tube has just been knocked out or a mend further up
// has sent the water on to a joint that was open and dry: either way it is a new leak, and is seen and heard as one.
void ToiletWaterSystem::BreakOut(TubeSocket& tubeSocket) {
    tubeSocket.unsocketFx->Emit(_leakBurst);
    // The sound is optional and is placed at the joint, so it is heard from where the water breaks
    // out.
    if (_leakSound) _audio->PlaySound(_leakSound, tubeSocket.socket->Owner().Position());
}

void ToiletWaterSystem::ReleaseHint(TubeSocket& tubeSocket) {
    if (!tubeSocket.hintTarget) return;
    if (_hintTargeter) _hintTargeter->ReleaseHint(tubeSocket.hintTarget);
    // Cleared even when there is no targeter, which makes a second release of the same joint do
    // nothing.
    tubeSocket.hintTarget = nullptr;
}

bool ToiletWaterSystem::IsWatched(const DistanceCheckAgent& agent, const DistanceCheckArea& area) const {
    // Both must match: another kind of agent in a watched area, or the player in some other area,
    // is ignored.
    return agent.AgentType() == _playerAgentType &&
           std::ranges::any_of(_areasToActivateSystem,
                               [&](const Ref<DistanceCheckArea>& one) { return one.Get() == &area; });
}

void ToiletWaterSystem::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (!IsWatched(agent, area)) return;
    const Ref<DistanceCheckArea> entered = area;
    // Areas may overlap, so they are listed, not just flagged. A player who enters A, then B, then
    // leaves A still has B listed and the water keeps pouring.
    if (std::ranges::count(_activeAreasToActivateSystem, entered) == 0) _activeAreasToActivateSystem.push_back(entered);
    _isPlayerInActiveArea = true;
}

void ToiletWaterSystem::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (!IsWatched(agent, area)) return;
    // Areas destroyed while listed are dropped as well, since they would otherwise keep the player
    // counted as present.
    std::erase_if(_activeAreasToActivateSystem,
                  [&](const Ref<DistanceCheckArea>& one) { return !one || one.Get() == &area; });
    _isPlayerInActiveArea = !_activeAreasToActivateSystem.empty();
}

}  // namespace fernwick
