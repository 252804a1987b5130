#pragma once

namespace fernwick {

class RemoteReader;

/// The game's own remotely tunable values, which the kit fills in place from the document's "game_config".
class IRemoteGameConfig {
public:
    virtual void Read(const RemoteReader& read) = 0;

protected:
    ~IRemoteGameConfig() = default;
};

}  // namespace fernwick
