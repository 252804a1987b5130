#pragma once

namespace fernwick::PhysicsLayers {

// The layers that code names by number, as content/config/layers.json numbers them. Content names the rest.
constexpr int ToiletBowl = 3;
constexpr int ActorBodies = 6;  ///< The bones of guests and staff.
constexpr int Pickups = 10;
constexpr int Hands = 14;
constexpr int ActorsLocomotion = 15;  ///< The capsules that walk guests about.

}  // namespace fernwick::PhysicsLayers
