#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/dancers/ActorStripGirlIdleState.h"
#include "game/guests/dancers/ActorStripGirlIdleVipState.h"
#include "game/guests/dancers/ActorStripStretchState.h"
#include "game/guests/vip/ActorSitViewerIdleState.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Stands before the pole dancer's podium and watches her until she dances a routine.
class PoleDancer final : public Purpose {
public:
    bool Choose(Bot&) override {
        for (const Ref<ActorStripGirlIdleState>& dance : FindComponents<ActorStripGirlIdleState>()) {
            if (!dance.As<ActorStripDanceMinigameState>()) _dance = dance;
        }
        return _dance && !Twerking();
    }

    std::optional<Vec3> Where() const override { return _dance ? PlaceOf(_dance->TargetPoint()) : std::nullopt; }

    Progress Step(Bot& bot) override {
        if (!_dance || Twerking()) return Progress::GivenUp;
        bot.EmptyHand();
        const Ref<SceneObject> pole = _dance->TargetPoint();
        if (!pole) return Progress::GivenUp;
        // A few steps in front of her place at the pole, which faces the hall, behind the watchers' spots.
        const Vec3 at = pole->Position() + Flat(pole->Forward()) * 2.8f;
        if (!WalkNear(bot, {at.x, 0, at.z}, 0.6f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(pole->Position() + Vec3(0, 1.3f, 0));
        return player.WaitUntil([&] { return _dance && _dance->IsDancing(); }, 6) ? Progress::Done : Progress::Going;
    }

private:
    /// Once she bounces by her pole, she does so until something from outside stops her, and dances no routine for
    /// the rest of the evening: no watching brings one.
    bool Twerking() const {
        const Ref<Actor> dancer = _dance ? _dance->Owner().GetComponentInParent<Actor>() : nullptr;
        const Ref<StateMachineModule> states = dancer ? dancer->TryGetModule<StateMachineModule>() : nullptr;
        return states && states->CurrentState().As<ActorTwerkState>();
    }

    Ref<ActorStripGirlIdleState> _dance;
};

/// Goes into the VIP room and watches from by its door until the rich guest sits on the sofa and the dancer dances
/// for him.
class VipShow final : public Purpose {
public:
    bool Choose(Bot&) override {
        _show = FindComponent<ActorStripGirlIdleVipState>();
        _watching = FindComponent<ActorSitViewerIdleState>();
        return _show && _watching;
    }

    std::optional<Vec3> Where() const override { return ByTheDoor; }

    Progress Step(Bot& bot) override {
        if (!_show || !_watching) return Progress::GivenUp;
        bot.EmptyHand();
        const Vec3 dancer = _show->Owner().GetComponentInParent<Actor>()->Owner().Find("Body")->Position();
        if (!WalkNear(bot, ByTheDoor, 0.5f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(dancer + Vec3(0, 1.3f, 0));
        return player.WaitUntil([&] { return _show && _show->IsDancing(); }, 8) ? Progress::Done : Progress::Going;
    }

private:
    static constexpr Vec3 ByTheDoor{11.3f, 0, 2.6f};

    Ref<ActorStripGirlIdleVipState> _show;
    Ref<ActorSitViewerIdleState> _watching;
};

const RegisterPurpose<PoleDancer> pole("pole_dancer");
const RegisterPurpose<VipShow> vip("vip_show");

}  // namespace
}  // namespace fernwick::soak
