#pragma once

#include "game/club/dj/DjBoothControls.h"
#include "game/core/Game.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace fernwick {

/// One request on the DJ booth's track: the icon of the control that the crowd asks for. Its element moves along the
/// track's parent in x.
class DjNoteView final : public Component {
public:
    static void Describe(Schema<DjNoteView>& schema);

    void Activate(DjControlType requestType, const Asset<Sprite>& iconSprite);
    void Deactivate();
    void Claim();
    void SetAnchoredX(float x);
    void SetScale(float factor);
    void Advance(float deltaTime) { _age += deltaTime; }
    void AdvanceResolve(float deltaTime) { _resolveAge += deltaTime; }

    bool Active() const { return _active; }
    bool Judged() const { return _judged; }
    bool Claimed() const { return _claimed; }
    DjControlType RequestType() const { return _requestType; }
    float Age() const { return _age; }
    float ResolveAge() const { return _resolveAge; }
    float AnchoredX() const;
    /// Where it shows on the screen, in pixels.
    Vec2 ScreenPosition() const;
    /// Marks it judged without claiming it: it was missed.
    void MarkMissed() { _judged = true; }

private:
    Ref<Image> icon;

    Vec3 _baseScale{1};
    bool _baseScaleCaptured = false;
    bool _active = false;
    bool _judged = false;
    bool _claimed = false;
    DjControlType _requestType = DjControlType::None;
    float _age = 0;
    float _resolveAge = 0;
};

/// The requests that the track can show at once. It never makes more.
class DjNoteViewPool final : public Component {
public:
    static void Describe(Schema<DjNoteViewPool>& schema);

    const std::vector<Ref<DjNoteView>>& Views() const { return views; }
    /// The first request not on the track, or none.
    Ref<DjNoteView> Get() const;
    void ReturnAll();

private:
    std::vector<Ref<DjNoteView>> views;
};

}  // namespace fernwick
