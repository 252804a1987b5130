#include "game/grab/pickups/GravityPistolIgnore.h"
