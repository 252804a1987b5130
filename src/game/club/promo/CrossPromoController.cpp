/*
 * Shows a shuffled list of games on several screens, which slide to their next pictures together.
 * Update calls SelectNextPromo whenever the due time has passed, and moves one slide value from 0
 * to 1 that goes out as a global shader property, so the screens keep in step. Textures, queries
 * and presses all find their game through PromoAt, from the change counter and the screen's
 * number, so these must keep to the same sum.
 */
#include "game/club/promo/CrossPromoController.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Rendering.h"
#include "game/club/promo/StoreLink.h"
#include "game/core/utilities/RandomUtilities.h"

namespace fernwick {
namespace {

const PropertyId PromoTextureA("_PromoTextureA");
const PropertyId PromoTextureB("_PromoTextureB");
const PropertyId GlobalPromoLerp("_GlobalPromoLerp");

}  // namespace

void CrossPromoDescription::Describe(Schema<CrossPromoDescription>& schema) {
    schema.Field("promoAppId", &CrossPromoDescription::promoAppId)
        .Required("promoImage", &CrossPromoDescription::promoImage);
}

void CrossPromoController::Describe(Schema<CrossPromoController>& schema) {
    using Self = CrossPromoController;
    schema.Required("promoScreens", &Self::promoScreens)
        .Required("descriptions", &Self::descriptions)
        .Required("promoDuration", &Self::promoDuration)
        .Required("promoScrollSpeed", &Self::promoScrollSpeed);
}

// Without a game to show the screens stay dark, rather than divide by nobody at the first change.
void CrossPromoController::Awake() {
    if (descriptions.empty()) {
        Log::Error("{}: CrossPromoController.descriptions: no game to advertise; the screens stay dark",
                   Owner().Path());
        SetEnabled(false);
        return;
    }
    _promoOrder = descriptions;
    Utilities::Shuffle(_promoOrder);
    // A negative time makes the first Update choose a picture at once.
    _lastPromoChangeTime = -1;
    for (const Ref<engine::MeshRenderer>& screen : promoScreens) {
        // A missing screen still gets an entry, a null one, because the position in this list is
        // the screen's number.
        _screenMaterials.push_back(screen ? screen->OwnMaterial() : nullptr);
    }
}

void CrossPromoController::Update() {
    if (_promoOrder.empty()) return;
    if (_lastPromoChangeTime < 0 || Time::Now() > _lastPromoChangeTime) SelectNextPromo();
    // Stops at 1 and stays there until the next change: at a speed of 0.5 the slide takes two
    // seconds.
    _promoScrollValue = MoveTowards(_promoScrollValue, 1.f, promoScrollSpeed * Time::DeltaTime());
    Rendering::Globals().SetFloat(GlobalPromoLerp, _promoScrollValue);
}

void CrossPromoController::SelectNextPromo() {
    _lastPromoChangeTime = Time::Now() + Random::Range(promoDuration);
    ++_nextPromo;
    _promoScrollValue = 0;
    for (size_t i = 0; i < _screenMaterials.size(); ++i) {
        if (!_screenMaterials[i]) continue;
        const int screen = static_cast<int>(i);
        // The leaving picture is the one that arrived at the change before, so setting the slide
        // back to 0 causes no jump. At the first change _nextPromo is 1: screen 0 goes from entry
        // 0 to 1, and screen 1 from entry 1 to 2. At the second, screen 0 goes from 1 to 2.
        _screenMaterials[i]->SetTexture(PromoTextureA, PromoAt(_nextPromo + screen - 1).promoImage);
        _screenMaterials[i]->SetTexture(PromoTextureB, PromoAt(_nextPromo + screen).promoImage);
    }
}

const CrossPromoDescription& CrossPromoController::PromoAt(int index) const {
    const int count = static_cast<int>(_promoOrder.size());
    // In C++ the remainder of a negative number is negative, hence the added count: with four
    // games, index -1 gives 3 and index 5 gives 1. The list must not be empty, or this divides by
    // zero; callers check that first.
    return _promoOrder[((index % count) + count) % count];
}

std::pair<const CrossPromoDescription*, const CrossPromoDescription*> CrossPromoController::ScreenPromos(
    int screen) const {
    if (_promoOrder.empty() || _nextPromo == 0) return {nullptr, nullptr};
    return {&PromoAt(_nextPromo + screen - 1), &PromoAt(_nextPromo + screen)};
}

const CrossPromoDescription* CrossPromoController::ArrivingPromo() const {
    return _promoOrder.empty() ? nullptr : &PromoAt(_nextPromo);
}

void CrossPromoController::InvokePromo(int screen) {
    if (_promoOrder.empty()) return;
    OpenOculusStorePdpAndroid(PromoAt(screen + _nextPromo).promoAppId);
}

void CrossPromoController::OpenOculusStorePdpAndroid(uint64_t appid) { StoreLink::Open(appid); }

}  // namespace fernwick
