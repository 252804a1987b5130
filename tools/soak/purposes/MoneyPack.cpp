#include "game/weapons/money/MoneyPack.h"

#include "soak/purposes/Gadgets.h"

namespace fernwick::soak {
namespace {

/// Takes the money pack from the bar's counter and tosses bills at somebody's chest for a second from a step off.
class MoneyTossing final : public GadgetErrand {
public:
    Progress Step(Bot& bot) override {
        if (!_gadget || !_opponent) return Progress::GivenUp;
        if (const std::optional<Progress> fetching = Fetch(bot)) return *fetching;
        if (++_tries > 6) return Progress::GivenUp;
        _within = 1.5f;
        if (!Approach(bot, _within)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(HeadOf(*_opponent).Position() - Vec3(0, 0.4f, 0));
        player.Wait(0.1f);
        // Done once a bill has left the pack; otherwise it tries again.
        const Ref<MoneyPack> pack = _gadget->GetComponent<MoneyPack>();
        int bills = 0;
        if (pack) pack->OnMoneySlide.Add(this, [&bills] { ++bills; });
        player.Hold(test::Verb::Use);
        player.Wait(1.0f);
        player.Release(test::Verb::Use);
        if (pack) pack->OnMoneySlide.RemoveAll(this);
        player.Wait(0.5f);
        return bills > 0 ? Progress::Done : Progress::Going;
    }

    float Patience() const override { return 60; }

private:
    void Gather(std::vector<Ref<SceneObject>>& packs) const override {
        // The guests' own wads come and go from the pool; the player's is the one with a button.
        for (const Ref<MoneyPackAdapter>& pack : FindComponents<MoneyPackAdapter>()) packs.push_back(pack->Owner());
    }

    int _tries = 0;
};

const RegisterPurpose<MoneyTossing> registered("money_pack");

}  // namespace
}  // namespace fernwick::soak
