/*
 * Keeps the requested item ids in one list for the whole process, repeats included, and logs each
 * request.
 */
#include "game/club/promo/StoreLink.h"

#include "engine/base/Log.h"

namespace fernwick {
namespace {

// Built on first use, so it exists whichever caller comes first.
std::vector<uint64_t>& Items() {
    static std::vector<uint64_t> items;
    return items;
}

}  // namespace

void StoreLink::Open(uint64_t itemId) {
    Items().push_back(itemId);
    engine::Log::Info("The store page of item {} was asked for; there is no store here to open it", itemId);
}

const std::vector<uint64_t>& StoreLink::Opened() { return Items(); }

void StoreLink::Clear() { Items().clear(); }

}  // namespace fernwick
