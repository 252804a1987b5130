/*
 * Declares the component that ties a socket's attach and unattach events to sounds. The audio
 * service is injected, and the socket that OnEnable listens to must have been looked up by Awake
 * first.
 */
#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/grab/sockets/SocketBase.h"

namespace fernwick {

/// The click of the socket on its object.
class SocketAudio final : public Component {
public:
    static void Describe(Schema<SocketAudio>& schema);

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void Awake() override { _socketBase = GetComponent<SocketBase>(); }
    void OnEnable() override;
    void Play(const Asset<Sound>& sound) const;

    Asset<Sound> _attachSound;
    Asset<Sound> _unattachSound;

    Ref<IAudioService> _audioManager;
    Ref<SocketBase> _socketBase;
};

}  // namespace fernwick
