#pragma once

#include "game/core/Game.h"

namespace fernwick {

class ScrapperCleanable;

/// On a piece that hangs on others: once every one of them has come off, it falls too.
class ScrapperCleanableDisconnectListener final : public Component {
public:
    static void Describe(Schema<ScrapperCleanableDisconnectListener>& schema);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisconnect(ScrapperCleanable&);

    std::vector<Ref<ScrapperCleanable>> _senders;  ///< What it hangs on.
    Ref<ScrapperCleanable> _cleanable;
};

}  // namespace fernwick
