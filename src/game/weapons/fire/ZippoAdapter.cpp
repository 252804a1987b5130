/*
 * Passes the start and end of use on to the Zippo on the same object, with the press feedback
 * around them; without a Zippo only the feedback runs.
 */
#include "game/weapons/fire/ZippoAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/weapons/fire/Zippo.h"

namespace fernwick {

void ZippoAdapter::Describe(Schema<ZippoAdapter>& schema) {
    schema.Extends<PressFeedback>().Field("useSprite", &ZippoAdapter::_useSprite);
}

void ZippoAdapter::Awake() { _zippo = GetComponent<Zippo>(); }

void ZippoAdapter::BeginUse() {
    PlayPressFeedback();
    if (_zippo) _zippo->Open();
}

void ZippoAdapter::StopUse() {
    StopPressFeedback();
    if (_zippo) _zippo->Close();
}

}  // namespace fernwick
