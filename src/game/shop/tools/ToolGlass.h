#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Breakable;
class ObjectPooler;
class ParticlesPool;

/// The pane in front of a tool in the shop, which bursts when the tool is bought.
class ToolGlass final : public Component {
public:
    static void Describe(Schema<ToolGlass>& schema);

    void Break();
    void CreateFx();

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;

    float _breakForce = 5;   ///< Of the push that scatters the shards.
    float _breakRadius = 1;  ///< Metres that the push reaches.

    Ref<ObjectPooler> _objectPooler;
    Ref<Breakable> _breakable;
    Ref<ParticlesPool> _explosionFxPool;
};

}  // namespace fernwick
