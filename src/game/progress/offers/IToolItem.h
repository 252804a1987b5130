#pragma once

#include <string>

namespace fernwick {

/// What the rest of the game needs to know of a tool in the shop.
class IToolItem {
public:
    virtual ~IToolItem() = default;
    /// The key of its unlock in the save.
    virtual const std::string& ToolId() const = 0;
};

}  // namespace fernwick
