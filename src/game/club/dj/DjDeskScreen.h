#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class Text;
}

namespace fernwick {

class GlyphMarquee;
class GlyphWidthFollower;
class PersistentUpdateService;

/// The desk's display: the song's name running across it, the pitch, the volume and the bass, and the song's progress.
class DjDeskScreen final : public Component {
public:
    static void Describe(Schema<DjDeskScreen>& schema);

    void InitializeClip(std::string_view clipName);
    void UpdateClipProgress(float progress);
    void UpdateVolumeInfo(float volumeValue);
    void UpdateBassInfo(float bassValue);
    void UpdatePitchInfo(float pitchValue);

    const SceneObject& RightSide() const { return *_rightSide; }
    const SceneObject& LeftSide() const { return *_leftSide; }

private:
    Ref<Text> _clipNameGlyph;
    Ref<Text> _pitchGlyph;
    Ref<Text> _volumeGlyph;
    Ref<Text> _bassGlyph;
    Ref<SceneObject> _fillBar;  ///< Its X scale is the progress.
    Ref<SceneObject> _rightSide;
    Ref<SceneObject> _leftSide;
    Ref<GlyphWidthFollower> _widthFollower;
    Ref<GlyphMarquee> _marquee;
};

/// Makes a text's rectangle as wide as its text.
class GlyphWidthFollower final : public Component {
public:
    static void Describe(Schema<GlyphWidthFollower>& schema);

    void FeetWidth();

private:
    Ref<Text> _textMesh;
    float _padding = 0.2f;
};

/// Runs a text from the screen's right side to its left, and round again.
class GlyphMarquee final : public Component {
public:
    static void Describe(Schema<GlyphMarquee>& schema);

    void Refresh();
    void SnapToStart();

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float deltaTime);

    Ref<Text> _textMesh;
    Ref<DjDeskScreen> _screen;
    float _speed = 0.5f;  ///< Metres a second.

    Ref<PersistentUpdateService> _persistentUpdateService;
    Vec3 _direction{0};
    Vec3 _leftEdgeWorldOffset{0};
    float _distanceFromRightToLeft = 0;
    float _wrapDistance = 0;
    float _traveledDistance = 0;
    bool _isReady = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
