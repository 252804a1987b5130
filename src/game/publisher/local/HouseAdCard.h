#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace fernwick {

/// The full-screen card that `HouseAds` shows. The game stands still behind it, as it would behind any advertisement.
class HouseAdCard final : public engine::Component {
public:
    static void Describe(engine::Schema<HouseAdCard>& schema);

    /// It has run to its end; `OnClosed` follows at once.
    engine::Event<> OnWatched;
    engine::Event<> OnClosed;

    void Show(bool rewarded);
    void Close();

private:
    void Update() override;
    void ShowProgress();

    engine::Ref<engine::Image> _progress;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Text> _tip;
    std::vector<std::string> _tips;
    float _duration = 5;           ///< Seconds.
    std::string _rewardedCaption;  ///< "{}" stands for the seconds that are left.
    std::string _plainCaption;

    bool _rewarded = false;
    float _elapsed = 0;
    float _gameTimeScale = 1;
};

}  // namespace fernwick
