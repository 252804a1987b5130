#pragma once

#include "game/hud/taskitems/TaskItemOpenCondition.h"

namespace fernwick {

class Toilet;
class UrinaToilet;

/// Met once every toilet and every urinal of the club has been flushed, each at least once. Which were flushed is
/// kept only for the evening, so after a restart the round starts again.
class ToiletActivatorOpenCondition final : public TaskItemOpenCondition {
public:
    static void Describe(Schema<ToiletActivatorOpenCondition>& schema);

    float Progress() const override;
    void Initialize() override;

private:
    void OnDestroy() override;
    void OnToiletFlushed(Toilet& toilet);
    void OnUrinaToiletFlushed(UrinaToilet& urinal);
    void CheckAllFlushed();
    void Unsubscribe();

    std::vector<Ref<Toilet>> _toilets;
    std::vector<Ref<UrinaToilet>> _urinaToilets;
    std::vector<Ref<Toilet>> _flushedToilets;
    std::vector<Ref<UrinaToilet>> _flushedUrinaToilets;
    bool _isSubscribed = false;
};

}  // namespace fernwick
