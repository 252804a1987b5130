#pragma once

#include <string>

#include "engine/base/Object.h"

namespace engine {

/// An asset that knows what it is called: "device_tiers" for config/device_tiers, "mop" for config/tools#mop.
class NamedAsset : public Object {
public:
    const std::string& AssetName() const { return _assetName; }
    void SetAssetName(std::string name) { _assetName = std::move(name); }

private:
    std::string _assetName;
};

}  // namespace engine
