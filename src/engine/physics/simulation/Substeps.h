#pragma once

#include "engine/physics/simulation/Island.h"

// A guest who walks about is solved well in whole steps. One who is flung, or swung by a hand of a hundredth of his
// weight, is not: limbs turn further than the solver's straight lines hold, and the load takes too long to pass along
// the chain. A stack, likewise, is as soft as jelly and sways. Smaller steps mend all this far better than more
// iterations do, and only such islands pay for them.
namespace engine::physics {

class IslandSolver;

/// Ask once a step. The answer stays yes for a while after the strain has passed.
bool NeedsSubsteps(const Island& island, float deltaTime);
/// A guess at the solver's work for the island, in rows times passes, once `needsSubsteps` is known.
float SolveCost(const Island& island);
/// Has the same effects as `IslandSolver::Solve`. The contacts of the whole step are used throughout.
void SolveInSubsteps(IslandSolver& solver, const Island& island, int leastIterations, float deltaTime);

}  // namespace engine::physics
