/*
 * Each press plays the stroke's clip, if one is set, and then turns the looked-at object into a
 * patch to scrape. The patch does the rest in DisconnectAll, so nothing about the stroke is kept
 * here between presses.
 */
#include "game/messes/scraper/ScraperAdapter.h"

#include "engine/animation/clips/AnimationClip.h"
#include "engine/ui/draw/Sprite.h"
#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/PlayerAnimatorService.h"

namespace fernwick {

void ScraperAdapter::Describe(Schema<ScraperAdapter>& schema) {
    schema.Field("useClip", &ScraperAdapter::_useClip).Field("useSprite", &ScraperAdapter::_useSprite);
}

void ScraperAdapter::Inject(Container& services) { services.Fill(_playerAnimatorService, _itemFinderService); }

void ScraperAdapter::BeginUse() {
    // The stroke comes whether or not anything is in front of it.
    if (_useClip) _playerAnimatorService->PlayItemAttackAnimation(_useClip, false);
    const Ref<SceneObject> looked = _itemFinderService->LookAtObject();
    if (!looked) return;
    Ref<ScrapperCleanablesContainer> patch = looked->GetComponent<ScrapperCleanablesContainer>();
    // Only one level up is searched: a piece leads to its patch as a direct child, and one nested
    // deeper does not.
    if (!patch && looked->Parent()) patch = looked->Parent()->GetComponent<ScrapperCleanablesContainer>();
    if (patch) patch->DisconnectAll();
}

}  // namespace fernwick
