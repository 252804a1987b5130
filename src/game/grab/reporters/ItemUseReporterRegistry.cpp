/*
 * Keeps the list free of duplicates and announces each change after making it, so listeners who
 * read the list see it up to date.
 */
#include "game/grab/reporters/ItemUseReporterRegistry.h"

#include "game/grab/reporters/ItemUseReporter.h"

namespace fernwick {

void ItemUseReporterRegistry::Register(ItemUseReporter& reporter) {
    // References that have become empty are dropped here, without an announcement.
    std::erase_if(_reporters, [](const Ref<ItemUseReporter>& listed) { return !listed; });
    if (std::ranges::any_of(_reporters, [&](const Ref<ItemUseReporter>& listed) { return listed.Get() == &reporter; }))
        return;
    _reporters.emplace_back(&reporter);
    OnRegistered(reporter);
}

void ItemUseReporterRegistry::Unregister(ItemUseReporter& reporter) {
    const auto listed =
        std::ranges::find_if(_reporters, [&](const Ref<ItemUseReporter>& each) { return each.Get() == &reporter; });
    if (listed == _reporters.end()) return;
    // Erasing closes the gap and keeps the order of the rest.
    _reporters.erase(listed);
    OnUnregistered(reporter);
}

}  // namespace fernwick
