/*
 * Raises the event only when the count leaves or reaches zero, so overlapping minigames raise it
 * once.
 */
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

void MinigameActivityService::Enter() {
    if (++_activeCount == 1) ActiveStateChanged(true);
}

void MinigameActivityService::Exit() {
    if (_activeCount > 0 && --_activeCount == 0) ActiveStateChanged(false);
}

}  // namespace fernwick
