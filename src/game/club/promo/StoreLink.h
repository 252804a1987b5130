#pragma once

#include <cstdint>
#include <vector>

namespace fernwick {

/// Where a promotion's store page would be opened. A desktop build has no store to open: the item is logged and
/// kept, and nothing else happens.
namespace StoreLink {

void Open(uint64_t itemId);
/// Every item asked for since the last `Clear`, oldest first.
const std::vector<uint64_t>& Opened();
void Clear();

}  // namespace StoreLink

}  // namespace fernwick
