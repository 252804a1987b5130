#pragma once

namespace fernwick {

/// Something that the dishwasher washes, a little at a time.
class IWashableObject {
public:
    virtual ~IWashableObject() = default;

    virtual bool IsWashed() const = 0;
    /// Adds so much washing; 1 in all washes it from the start.
    virtual void UpdateWashProgress(float progress) = 0;
};

}  // namespace fernwick
