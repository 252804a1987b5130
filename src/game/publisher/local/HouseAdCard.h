#pragma once

#include "game/core/Game.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace fernwick {

/// The full-screen card that `HouseAds` shows. The game stands still behind it, as it would behind any advertisement.
class HouseAdCard final : public Component {
public:
    static void Describe(Schema<HouseAdCard>& schema);

    /// It has run to its end; `OnClosed` follows at once.
    Event<> OnWatched;
    Event<> OnClosed;

    void Show(bool rewarded);
    void Close();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ShowProgress();

    Ref<Image> _progress;
    Ref<Text> _countdown;
    Ref<Text> _tip;
    std::vector<std::string> _tips;
    float _duration = 5;           ///< Seconds.
    std::string _rewardedCaption;  ///< "{}" stands for the seconds that are left.
    std::string _plainCaption;

    bool _rewarded = false;
    float _elapsed = 0;
};

}  // namespace fernwick
