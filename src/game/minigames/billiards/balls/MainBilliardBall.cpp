#include "game/minigames/billiards/balls/MainBilliardBall.h"

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/cue/BilliardCue.h"

namespace fernwick {

void MainBilliardBall::Describe(Schema<MainBilliardBall>& schema) { schema.NoSettings(); }

void MainBilliardBall::Inject(Container& services) { _handsGrabber = services.TryResolve<HandsGrabber>(); }

void MainBilliardBall::Awake() {
    _eyeTarget = GetComponent<EyeTarget>();
    _billiardBall = GetComponent<BilliardBall>();
}

void MainBilliardBall::OnEnable() {
    if (_billiardBall) ListenWhileEnabled(_billiardBall, &BilliardBall::OnStruck, &MainBilliardBall::OnStruck);
}

// A held cue's colliders are off, so its stroke reaches the ball as the player's blow: a blow dealt with a cue in hand
// is the player's shot.
void MainBilliardBall::OnStruck() {
    if (!_handsGrabber) return;
    const Ref<Pickup> held = _handsGrabber->GrabbedPickup();
    if (held && held->GetComponent<BilliardCue>()) _isLastHitByPlayer = true;
}

}  // namespace fernwick
