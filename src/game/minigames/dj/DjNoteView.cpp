/*
 * Holds the state of one request on the track and hands requests out of a fixed list. A view does
 * not move, age or resize by itself; its caller does all three through it. Get offers an inactive
 * view, Activate puts it on show, and after a claim or a miss it stays taken until Deactivate
 * frees it.
 */
#include "game/minigames/dj/DjNoteView.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace fernwick {

void DjNoteView::Describe(Schema<DjNoteView>& schema) { schema.Field("icon", &DjNoteView::icon); }

void DjNoteView::Activate(DjControlType requestType, const Asset<Sprite>& iconSprite) {
    _age = _resolveAge = 0;
    _requestType = requestType;
    _claimed = false;
    _active = true;
    _judged = false;
    Owner().SetActive(true);
    // The full size is read on the first activation alone. SetScale(0) below leaves the element at
    // 0, so reading it again on reuse would keep the icon invisible.
    if (!std::exchange(_baseScaleCaptured, true)) _baseScale = Owner().LocalScale();
    if (icon) icon->SetSprite(iconSprite);
    SetScale(0);
}

void DjNoteView::Deactivate() {
    _active = _judged = _claimed = false;
    Owner().SetActive(false);
}

void DjNoteView::Claim() {
    _judged = _claimed = true;
    _resolveAge = 0;
}

void DjNoteView::SetAnchoredX(float x) {
    RectTransform& rect = *GetComponent<RectTransform>();
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

// Factors below 0 count as 0, so the icon cannot flip over.
void DjNoteView::SetScale(float factor) { Owner().SetLocalScale(_baseScale * std::max(factor, 0.0f)); }

float DjNoteView::AnchoredX() const { return GetComponent<RectTransform>()->AnchoredPosition().x; }

Vec2 DjNoteView::ScreenPosition() const {
    return Canvas::LocalToScreen(Owner(), RectTransform::RectOf(Owner()).Center());
}

void DjNoteViewPool::Describe(Schema<DjNoteViewPool>& schema) { schema.Field("views", &DjNoteViewPool::views); }

Ref<DjNoteView> DjNoteViewPool::Get() const {
    for (const Ref<DjNoteView>& view : views) {
        if (view && !view->Active()) return view;
    }
    return nullptr;
}

void DjNoteViewPool::ReturnAll() {
    for (const Ref<DjNoteView>& view : views) {
        if (view) view->Deactivate();
    }
}

}  // namespace fernwick
