/*
 * Shows the values it is handed as text or as the bar's scale, and runs the clip's name across the
 * display. The name passes through three steps in a fixed order: the text is set, its rectangle is
 * fitted to it, and the marquee measures both, because the path depends on the width. From then on
 * the marquee's own tick carries the text from the right marker towards the left one and puts it
 * back once it has wholly passed.
 */
#include "game/club/dj/DjDeskScreen.h"

#include "engine/ui/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {
namespace {

/// "37%" for 0.375: the whole percent below.
std::string Percent(float value) { return fmt::format("{}%", static_cast<int>(value * 100)); }

/// Where the text's glyphs lie along its own X, in its units: its left edge and its width. Nothing before it has any.
std::pair<float, float> TextSpan(const Text& text) {
    const float width = text.PreferredWidth();
    // Written as a negated test so that a NaN width also ends here.
    if (!(width > 0)) return {0.0f, 0.0f};
    // The glyphs are taken to be centred in the rectangle: a centre at 0.5 and a width of 3 put
    // the left edge at -1.
    return {RectTransform::RectOf(text.Owner()).Center().x - width / 2, width};
}

}  // namespace

void DjDeskScreen::Describe(Schema<DjDeskScreen>& schema) {
    schema.Required("clipNameGlyph", &DjDeskScreen::_clipNameGlyph)
        .Required("pitchGlyph", &DjDeskScreen::_pitchGlyph)
        .Required("volumeGlyph", &DjDeskScreen::_volumeGlyph)
        .Required("bassGlyph", &DjDeskScreen::_bassGlyph)
        .Required("fillBar", &DjDeskScreen::_fillBar)
        .Required("rightSide", &DjDeskScreen::_rightSide)
        .Required("leftSide", &DjDeskScreen::_leftSide)
        .Required("widthFollower", &DjDeskScreen::_widthFollower)
        .Required("marquee", &DjDeskScreen::_marquee);
}

void DjDeskScreen::InitializeClip(std::string_view clipName) {
    _clipNameGlyph->SetText(clipName);
    // Must come before the marquee's refresh, which reads the rectangle's centre.
    _widthFollower->FeetWidth();
    _marquee->Refresh();
}

void DjDeskScreen::UpdateClipProgress(float progress) { _fillBar->SetLocalScale({progress, 1, 1}); }

void DjDeskScreen::UpdateVolumeInfo(float volumeValue) { _volumeGlyph->SetText(Percent(volumeValue)); }

void DjDeskScreen::UpdateBassInfo(float bassValue) { _bassGlyph->SetText(Percent(bassValue)); }

// Rounded to one decimal, unlike the percentages, which are cut down: 0.87 reads x0.9.
void DjDeskScreen::UpdatePitchInfo(float pitchValue) { _pitchGlyph->SetText(fmt::format("x{:.1f}", pitchValue)); }

void GlyphWidthFollower::Describe(Schema<GlyphWidthFollower>& schema) {
    schema.Required("textMesh", &GlyphWidthFollower::_textMesh).Field("padding", &GlyphWidthFollower::_padding);
}

void GlyphWidthFollower::FeetWidth() {
    const Ref<RectTransform> rect = _textMesh->Owner().GetComponent<RectTransform>();
    if (!rect) return;
    rect->SetSize({_textMesh->PreferredWidth() + _padding, rect->Size().y});
}

void GlyphMarquee::Describe(Schema<GlyphMarquee>& schema) {
    schema.Required("textMesh", &GlyphMarquee::_textMesh)
        .Required("screen", &GlyphMarquee::_screen)
        .Field("speed", &GlyphMarquee::_speed);
}

void GlyphMarquee::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void GlyphMarquee::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &GlyphMarquee::Tick}, _updateHandle,
                                             true);
    Refresh();
}

void GlyphMarquee::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void GlyphMarquee::Refresh() {
    SceneObject& text = _textMesh->Owner();
    const float scale = text.WorldScale().x;
    const auto [left, width] = TextSpan(*_textMesh);
    // The way from the text's origin to its left edge, in world space. With a scale of 0.5 and a
    // left edge at -2 it is one unit against the text's right, so SnapToStart places the origin
    // one unit further along.
    _leftEdgeWorldOffset = scale * left * text.Right();
    SnapToStart();
    const Vec3 right = _screen->RightSide().Position();
    const Vec3 leftSide = _screen->LeftSide().Position();
    _distanceFromRightToLeft = Distance(right, leftSide);
    _isReady = false;
    // Markers on the same spot give no direction to divide out, so the text then stays at its
    // start.
    if (_distanceFromRightToLeft > std::numeric_limits<float>::denorm_min()) {
        _direction = (leftSide - right) / _distanceFromRightToLeft;
        // The left edge must cross the screen and the rest of the text must follow it out. Markers
        // 2 apart and a text 3 wide at scale 0.5 make 3.5.
        _wrapDistance = _distanceFromRightToLeft + std::abs(scale) * width;
        _isReady = _wrapDistance > 0;
    }
    _traveledDistance = 0;
}

void GlyphMarquee::SnapToStart() {
    _textMesh->Owner().SetPosition(_screen->RightSide().Position() - _leftEdgeWorldOffset);
    _traveledDistance = 0;
}

void GlyphMarquee::Tick(float deltaTime) {
    if (!_isReady || !(_speed > 0)) return;
    const float step = _speed * deltaTime;
    SceneObject& text = _textMesh->Owner();
    text.SetPosition(text.Position() + _direction * step);
    _traveledDistance += step;
    if (_traveledDistance >= _wrapDistance) SnapToStart();
}

}  // namespace fernwick
