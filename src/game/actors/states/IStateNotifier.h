#pragma once

#include "engine/base/Event.h"

namespace fernwick {

/// A state that tells when it starts and when it ends, for what goes along with it: the guests' walk to a point they
/// watch from carries it, and the walk's gestures listen.
class IStateNotifier {
public:
    virtual ~IStateNotifier() = default;
    virtual engine::Event<>& OnStateStart() = 0;
    virtual engine::Event<>& OnStateEnd() = 0;
};

}  // namespace fernwick
