#pragma once

#include "game/messes/cycle/MessesLogic.h"
#include "game/messes/trash/SmallTrashPack.h"

namespace fernwick {

class SmallTrashPacksByArea final : public MessByArea {
public:
    static void Describe(Schema<SmallTrashPacksByArea>& schema);

protected:
    /// Tops up only a zone that has fallen below its least.
    int RefillTargetCount(int resetCount) const override;
};

/// Owns the litter of the club. It lays out a few heaps in each zone, and once the player has vacuumed in a zone
/// and left it alone for a while, it strews the vacuumed heaps anew. Litter earns nothing.
class SmallTrashLogic final : public MessesLogic {
public:
    static void Describe(Schema<SmallTrashLogic>& schema);

    SmallTrashLogic() : MessesLogic({.setupDelay = 0.12f}) {}

    /// On show or not.
    const std::vector<Ref<SmallTrashPack>>& Packs() const { return _smallTrashPacks; }
    std::span<const SmallTrashPacksByArea> SmallTrashPacksByAreas() const { return _smallTrashPacksByAreas; }

private:
    void Awake() override;

    std::vector<SmallTrashPacksByArea> _smallTrashPacksByAreas;

    std::vector<Ref<SmallTrashPack>> _smallTrashPacks;
};

}  // namespace fernwick
