#pragma once

#include "engine/render/renderers/LineRenderer.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class CrossPromoController;
class CrossPromoScreen;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;

/// While the player is in the janitor's room, lights the promotion screen that each hand points at, and opens the
/// game arriving on the first screen when the pointing hand triggers. On a phone the right hand is the view's middle
/// and its trigger a tap on the screen; the left has no ray.
class CrossPromoDetector final : public Component {
public:
    static void Describe(Schema<CrossPromoDetector>& schema);

    void OnTriggeredLeft() { TryInvokePromo(_isLeftHittingCrossPromo); }
    void OnTriggeredRight() { TryInvokePromo(_isRightHittingCrossPromo); }
    void OnGrabbedLeft() { TryInvokePromo(_isLeftHittingCrossPromo); }
    void OnGrabbedRight() { TryInvokePromo(_isRightHittingCrossPromo); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Listen(bool listen);
    void OnDisable() override;
    void Update() override;

    void OnAgentEntered(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeft(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void LetGo();
    bool ProcessHand(const Ref<SceneObject>& origin, const Ref<engine::LineRenderer>& line,
                     Ref<CrossPromoScreen>& hovered);
    static void Unhover(Ref<CrossPromoScreen>& hovered);
    static void ShowLine(const Ref<engine::LineRenderer>& line, bool shown);
    void TryInvokePromo(bool isHitting);

    Ref<CrossPromoController> _crossPromoController;
    Ref<engine::LineRenderer> _leftLine;
    Ref<engine::LineRenderer> _rightLine;
    Ref<SceneObject> _leftRayOrigin;
    Ref<SceneObject> _rightRayOrigin;
    AreaZoneType _janitorRoomZone{0};
    LayerMask _rayLayerMask;
    float _rayMaxDistance = 100;  ///< Metres.

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DistanceCheckAgent> _playerAgent;
    bool _listening = false;
    bool _isPlayerInZone = false;
    bool _isLeftHittingCrossPromo = false;
    bool _isRightHittingCrossPromo = false;
    Ref<CrossPromoScreen> _leftHoveredScreen;
    Ref<CrossPromoScreen> _rightHoveredScreen;
};

}  // namespace fernwick
