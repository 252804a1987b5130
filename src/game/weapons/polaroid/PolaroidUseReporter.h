#pragma once

#include "game/grab/reporters/ItemUseReporter.h"

namespace fernwick {

class Polaroid;

/// Tells quests of each photo that comes out of the camera.
class PolaroidUseReporter final : public ItemUseReporter {
public:
    static void Describe(Schema<PolaroidUseReporter>& schema);

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnPhotoReady() { NotifyUsed(); }

    Ref<Polaroid> polaroid;
};

}  // namespace fernwick
