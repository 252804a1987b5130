#include "engine/physics/Collider.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/messes/gloves/HandGlove.h"
#include "soak/Bot.h"
#include "soak/Walking.h"

namespace fernwick::soak {
namespace {

/// Puts on one of the kitchen's gloves with the grab button, then pulls it off by its cuff with an empty hand. A glove
/// that is worn already is pulled off, the last one put on first.
class Gloves final : public Purpose {
public:
    bool Choose(Bot& bot) override {
        _pulled = false;
        if ((_glove = HandGlove::LastEquipped())) return true;
        std::vector<Ref<HandGlove>> gloves;
        for (const Ref<HandGlove>& glove : FindComponents<HandGlove>()) {
            if (glove->Owner().IsActive() && !glove->IsEquipped()) gloves.push_back(glove);
        }
        if (gloves.empty()) return false;
        _glove = bot.Random().Pick(gloves);
        return true;
    }

    std::optional<Vec3> Where() const override { return PlaceOf(_glove); }

    Progress Step(Bot& bot) override {
        if (!_glove || !_glove->Owner().IsActive()) return Progress::GivenUp;
        test::Player& player = bot.Player();
        if (!_glove->IsEquipped()) {
            if (_pulled) return Progress::Done;
            const Vec3 at = _glove->Owner().Find("Colliders")->GetComponent<Collider>()->WorldBounds().center;
            if (!WalkNear(bot, {at.x, 0, at.z}, 0.9f)) return Progress::Going;
            player.LookAt(at);
            player.Wait(0.2f);
            player.Press(test::Verb::Grab);
            return player.WaitUntil([&] { return !_glove || _glove->IsEquipped(); }, 1) ? Progress::Going
                                                                                        : Progress::GivenUp;
        }
        if (HandGlove::LastEquipped() != _glove) return Progress::GivenUp;
        // The hand must be empty, and the crosshair on nothing: the ceiling.
        if (const Ref<HandsGrabber> hand = FindComponent<HandsGrabber>(); hand && hand->IsGrabbed()) {
            player.Press(test::Verb::Grab);
            player.Wait(0.3f);
        }
        // Once the hand has settled from putting it on.
        player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
        player.Wait(0.6f);
        player.Press(test::Verb::Grab);
        _pulled = player.WaitUntil([&] { return !_glove || !_glove->IsEquipped(); }, 1.5f);
        return _pulled ? Progress::Done : Progress::GivenUp;
    }

private:
    Ref<HandGlove> _glove;
    bool _pulled = false;
};

const RegisterPurpose<Gloves> registered("gloves");

}  // namespace
}  // namespace fernwick::soak
