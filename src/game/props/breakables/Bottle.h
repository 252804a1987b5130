/*
 * Links the Breakable on the same object to pooled effects: Awake finds it, OnEnable listens to
 * it, and its event leads to OnBreak. Awake has to run first, since both listening and Refresh use
 * what it finds.
 */
#pragma once

#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

/// Throws splinters and a splash of its drink when its `Breakable` breaks.
class Bottle final : public Component {
public:
    static void Describe(Schema<Bottle>& schema);

    // The bottle keeps no broken state of its own, so repairing the Breakable is enough.
    void Refresh() { _breakable->Repair(); }

private:
    void Inject(Container& services) override;
    void Awake() override { _breakable = GetComponent<Breakable>(); }
    void OnEnable() override { ListenWhileEnabled(_breakable, &Breakable::OnBreak, &Bottle::OnBreak); }
    void OnBreak();
    void Play(ParticleSystem& effect, Color color) const;

    bool _useBreakFx = true;
    bool _useBreakLiquidFx = true;
    Color _fxColor = Color::White;
    Color _liquidFxColor = Color::White;

    Ref<ObjectPooler> _objectPooler;

    Ref<Breakable> _breakable;
};

}  // namespace fernwick
