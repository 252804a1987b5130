/*
 * Plays a burst effect from a shared pool at the pane's place and breaks the pane with a push from
 * just below its position.
 */
#include "game/shop/tools/ToolGlass.h"

#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

void ToolGlass::Describe(Schema<ToolGlass>& schema) {
    schema.Field("breakForce", &ToolGlass::_breakForce).Field("breakRadius", &ToolGlass::_breakRadius);
}

void ToolGlass::Inject(Container& services) { services.Fill(_objectPooler); }

void ToolGlass::Awake() { _breakable = GetComponent<Breakable>(); }

void ToolGlass::Start() {
    // Looked up once and kept; while it is unset, `CreateFx` plays nothing.
    _explosionFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::GlassExplosionFx);
}

void ToolGlass::CreateFx() {
    if (_explosionFxPool) _explosionFxPool->PlayAt(Owner().Position(), Owner().Rotation());
}

void ToolGlass::Break() {
    CreateFx();
    // The push starts 0.1 below the pane's position along its own up axis: for an upright pane at
    // height 2, that is 1.9.
    if (_breakable) _breakable->Break(Owner().Position() - Owner().Up() * 0.1f, _breakForce, _breakRadius);
}

}  // namespace fernwick
