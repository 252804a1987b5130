/*
 * Lets each hand point at the promo screens while the player is inside a zone, lighting up the
 * screen it meets and drawing a line to it. The distance system's enter and leave events set
 * _isPlayerInZone, and Update acts on it by casting one ray for each hand through ProcessHand.
 * That keeps the hand's hovered screen up to date and reports whether there is one. TryInvokePromo
 * opens a store page only when it is told that the hand is hitting a screen.
 */
#include "game/club/promo/CrossPromoDetector.h"

#include "engine/physics/Physics.h"
#include "engine/render/pipeline/Camera.h"
#include "game/club/promo/CrossPromoController.h"
#include "game/club/promo/CrossPromoScreen.h"
#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void CrossPromoDetector::Describe(Schema<CrossPromoDetector>& schema) {
    using Self = CrossPromoDetector;
    schema.Required("crossPromoController", &Self::_crossPromoController)
        .Field("leftLine", &Self::_leftLine)
        .Field("rightLine", &Self::_rightLine)
        .Field("leftRayOrigin", &Self::_leftRayOrigin)
        .Field("rightRayOrigin", &Self::_rightRayOrigin)
        .Required("janitorRoomZone", &Self::_janitorRoomZone)
        .Required("rayLayerMask", &Self::_rayLayerMask)
        .Field("rayMaxDistance", &Self::_rayMaxDistance)
        .Method("OnTriggeredLeft", &Self::OnTriggeredLeft)
        .Method("OnTriggeredRight", &Self::OnTriggeredRight)
        .Method("OnGrabbedLeft", &Self::OnGrabbedLeft)
        .Method("OnGrabbedRight", &Self::OnGrabbedRight);
}

void CrossPromoDetector::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void CrossPromoDetector::Awake() {
    ShowLine(_leftLine, false);
    ShowLine(_rightLine, false);
}

// The player's camera is switched on with the rest of the club, after this wakes.
void CrossPromoDetector::Start() {
    if (const Ref<Camera> camera = Camera::Main()) _playerAgent = camera->Owner().GetComponent<DistanceCheckAgent>();
    // Until the agent is found above, Listen returns without registering, so the first
    // registration falls to this call; OnEnable makes those that follow a later disabling.
    Listen(true);
}

void CrossPromoDetector::OnEnable() { Listen(true); }

void CrossPromoDetector::Listen(bool listen) {
    // _listening makes repeated calls harmless: nothing is registered twice, or removed without
    // having been registered.
    if (!_playerAgent || !_distanceCheckSystem || _listening == listen) return;
    _listening = listen;
    const CheckAgentType player = _playerAgent->AgentType();
    // The removal must name the same object and method as the registration, so both branches share
    // these two listeners.
    const DistanceCheckEvents::Listener entered{this, &CrossPromoDetector::OnAgentEntered};
    const DistanceCheckEvents::Listener left{this, &CrossPromoDetector::OnAgentLeft};
    if (listen) {
        _distanceCheckSystem->RegisterEventOnInArea(player, _janitorRoomZone, AreaFunction::GameZoneArea, entered);
        _distanceCheckSystem->RegisterEventOnLeaveArea(player, _janitorRoomZone, AreaFunction::GameZoneArea, left);
    } else {
        _distanceCheckSystem->RemoveEventOnInArea(player, _janitorRoomZone, AreaFunction::GameZoneArea, entered);
        _distanceCheckSystem->RemoveEventOnLeaveArea(player, _janitorRoomZone, AreaFunction::GameZoneArea, left);
    }
}

void CrossPromoDetector::OnDisable() {
    Listen(false);
    // Update no longer runs once this is disabled, so a lit screen, a drawn line or a hit flag
    // would otherwise stay as it was.
    LetGo();
    _isLeftHittingCrossPromo = false;
    _isRightHittingCrossPromo = false;
}

void CrossPromoDetector::OnAgentEntered(DistanceCheckAgent&, DistanceCheckArea&) { _isPlayerInZone = true; }

void CrossPromoDetector::OnAgentLeft(DistanceCheckAgent&, DistanceCheckArea&) {
    _isPlayerInZone = false;
    LetGo();
}

void CrossPromoDetector::LetGo() {
    Unhover(_leftHoveredScreen);
    Unhover(_rightHoveredScreen);
    ShowLine(_leftLine, false);
    ShowLine(_rightLine, false);
}

void CrossPromoDetector::Update() {
    // Repeated at every update outside the zone, at little cost: the hovered screens are already
    // empty, and hiding a hidden line changes nothing.
    if (!_isPlayerInZone) {
        _isLeftHittingCrossPromo = false;
        _isRightHittingCrossPromo = false;
        return LetGo();
    }
    _isLeftHittingCrossPromo = ProcessHand(_leftRayOrigin, _leftLine, _leftHoveredScreen);
    _isRightHittingCrossPromo = ProcessHand(_rightRayOrigin, _rightLine, _rightHoveredScreen);
}

bool CrossPromoDetector::ProcessHand(const Ref<SceneObject>& origin, const Ref<LineRenderer>& line,
                                     Ref<CrossPromoScreen>& hovered) {
    // The ray origins are optional settings; a hand without one counts as pointing at nothing.
    if (!origin) {
        ShowLine(line, false);
        Unhover(hovered);
        return false;
    }
    const std::optional<RaycastHit> hit =
        Physics::Raycast({origin->Position(), origin->Forward()}, _rayMaxDistance, {_rayLayerMask});
    // Only the object of the collider that was hit is asked. One in the layer mask that has no
    // CrossPromoScreen counts as a miss, even with a screen behind it.
    const Ref<CrossPromoScreen> screen = hit ? hit->collider->Owner().GetComponent<CrossPromoScreen>() : nullptr;
    if (!screen) {
        Unhover(hovered);
        ShowLine(line, false);
        return false;
    }
    // Hover and Unhover are called on a change only. Moving from one screen to another lets go of
    // the first before lighting the second, and staying on a screen calls neither.
    if (screen != hovered) {
        Unhover(hovered);
        screen->Hover();
        hovered = screen;
    }
    ShowLine(line, true);
    // Moves the second point alone, so that the line ends at the screen: a hit at 2.5 metres puts
    // it at {0, 0, 2.5}. A line with fewer points has none to move.
    if (line && line->PositionCount() > 1) line->SetPosition(1, {0, 0, hit->distance});
    return true;
}

// Takes the hand's own field by reference and empties it, so that a second call finds nothing to
// let go of.
void CrossPromoDetector::Unhover(Ref<CrossPromoScreen>& hovered) {
    if (hovered) hovered->Unhover();
    hovered = nullptr;
}

void CrossPromoDetector::ShowLine(const Ref<LineRenderer>& line, bool shown) {
    // The lines are optional settings too; pointing works without them.
    if (line) line->SetEnabled(shown);
}

// Whichever screen the hand points at, it is the game arriving on the first that opens.
void CrossPromoDetector::TryInvokePromo(bool isHitting) {
    if (!isHitting || !_crossPromoController) return;
    // Null when there is no game to advertise, and then a press does nothing.
    if (const CrossPromoDescription* promo = _crossPromoController->ArrivingPromo()) {
        CrossPromoController::OpenOculusStorePdpAndroid(promo->promoAppId);
    }
}

}  // namespace fernwick
