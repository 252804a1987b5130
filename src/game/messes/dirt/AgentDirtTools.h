#pragma once

#include "engine/assets/Asset.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class Sprite;
}

namespace fernwick {

class ExternalToolUsable;
class IPaintableContainer;
class PersistentUpdateService;
class PickupTypesSelection;

/// Offers the agent for a stain while it is marked, and the wiping tools once the agent has lifted the mark, and shows
/// on the use button the one that a press would bring.
class AgentDirtTools final : public Component {
public:
    static void Describe(Schema<AgentDirtTools>& schema);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float);
    void Offer(bool marked);

    Ref<PickupTypesSelection> _selection;
    std::vector<PickupTypes> _agentTools;    ///< Handed out while it is marked; the selection's own come afterwards.
    std::vector<PickupTypes> _agentAccepts;  ///< Also taken while it is marked.
    Asset<Sprite> _agentSprite;              ///< The use button's icon while it is marked.

    Ref<PersistentUpdateService> _updates;

    Ref<IPaintableContainer> _container;
    Ref<ExternalToolUsable> _usable;
    Asset<Sprite> _wipingSprite;
    std::vector<PickupTypes> _wipingTools;
    std::vector<PickupTypes> _wipingAccepts;
    UpdateHandle _updateHandle{this};
    std::optional<bool> _offeredMarked;
};

}  // namespace fernwick
