#include "game/grab/sockets/SocketAudio.h"

namespace fernwick {

void SocketAudio::Describe(Schema<SocketAudio>& schema) {
    schema.Field("attachSound", &SocketAudio::_attachSound).Field("unattachSound", &SocketAudio::_unattachSound);
}

void SocketAudio::OnEnable() {
    _socketBase->Attached.Add(this, [this] { Play(_attachSound); });
    _socketBase->Unattached.Add(this, [this] { Play(_unattachSound); });
}

void SocketAudio::OnDisable() {
    _socketBase->Attached.RemoveAll(this);
    _socketBase->Unattached.RemoveAll(this);
}

void SocketAudio::Play(const Asset<Sound>& sound) const {
    if (sound && _audioManager) _audioManager->PlaySound(sound, Owner().Position());
}

}  // namespace fernwick
