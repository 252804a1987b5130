#pragma once

namespace fernwick {

/// A guest's cheer at money tossed its way, which a further bill keeps going rather than starting again.
class IMoneyReaction {
public:
    /// The cheer lasts its full length again from now.
    virtual void RefreshReactionTimer() = 0;

protected:
    ~IMoneyReaction() = default;
};

}  // namespace fernwick
