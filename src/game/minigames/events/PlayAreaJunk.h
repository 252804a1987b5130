#pragma once

#include <functional>

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace fernwick {

/// Clears a set piece's play area of what the player left lying on it before a game starts: each loose pickup in the
/// box goes back to where it was made, or away if it has no such place. What `isOwn` names (the game's own balls,
/// pins) stays, and so do a guest's limbs, since a guest lying there is made of pickups too.
void ClearPlayAreaOfJunk(const engine::BoxCollider& area, const std::function<bool(const engine::SceneObject&)>& isOwn);

}  // namespace fernwick
