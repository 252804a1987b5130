/*
 * Reports a use when the camera raises OnPhotoReady, so a photo counts once it is printed, whether
 * or not the card is taken.
 */
#include "game/weapons/polaroid/PolaroidUseReporter.h"

#include "game/weapons/polaroid/Polaroid.h"

namespace fernwick {

void PolaroidUseReporter::Describe(Schema<PolaroidUseReporter>& schema) {
    schema.Extends<ItemUseReporter>().Required("polaroid", &PolaroidUseReporter::polaroid);
}

void PolaroidUseReporter::Subscribe() { polaroid->OnPhotoReady.Add(this, &PolaroidUseReporter::OnPhotoReady); }

void PolaroidUseReporter::Unsubscribe() {
    // The camera may be gone before its reporter.
    if (polaroid) polaroid->OnPhotoReady.Remove(this, &PolaroidUseReporter::OnPhotoReady);
}

}  // namespace fernwick
