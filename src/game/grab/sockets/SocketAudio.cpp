/*
 * Plays one sound when the socket takes an item and another when it lets go, at this object's
 * position.
 */
#include "game/grab/sockets/SocketAudio.h"

namespace fernwick {

void SocketAudio::Describe(Schema<SocketAudio>& schema) {
    schema.Field("attachSound", &SocketAudio::_attachSound).Field("unattachSound", &SocketAudio::_unattachSound);
}

void SocketAudio::OnEnable() {
    ListenWhileEnabled(_socketBase, &SocketBase::Attached, [this] { Play(_attachSound); });
    ListenWhileEnabled(_socketBase, &SocketBase::Unattached, [this] { Play(_unattachSound); });
}

void SocketAudio::Play(const Asset<Sound>& sound) const {
    // Either sound may be left unset to keep its event silent.
    if (sound && _audioManager) _audioManager->PlaySound(sound, Owner().Position());
}

}  // namespace fernwick
