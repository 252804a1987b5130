/*
 * Turns each OnActorAffected event of the frog into one reported use, from Subscribe until
 * Unsubscribe.
 */
#include "game/weapons/frog/GyphnoFrogUseReporter.h"

#include "game/weapons/frog/GyphnoFrog.h"

namespace fernwick {

void GyphnoFrogUseReporter::Describe(Schema<GyphnoFrogUseReporter>& schema) {
    schema.Extends<ItemUseReporter>().Required("gyphnoFrog", &GyphnoFrogUseReporter::_gyphnoFrog);
}

void GyphnoFrogUseReporter::Subscribe() {
    _gyphnoFrog->OnActorAffected.Add(this, &GyphnoFrogUseReporter::OnActorAffected);
}

void GyphnoFrogUseReporter::Unsubscribe() {
    // The frog may be gone by now, so it is tested here, unlike in Subscribe.
    if (_gyphnoFrog) _gyphnoFrog->OnActorAffected.Remove(this, &GyphnoFrogUseReporter::OnActorAffected);
}

}  // namespace fernwick
