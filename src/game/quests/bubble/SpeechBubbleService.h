#pragma once

#include "engine/scene/Layers.h"
#include "game/core/update/UpdateHandle.h"
#include "game/quests/bubble/SpeechBubbleRequest.h"

namespace engine {
class Camera;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;
class QuestBubble;

/// The club's one speech bubble, for whoever has something to say: it hangs at a point of its speaker, plays one
/// request at a time and calls back when it is done. A new request cuts the one playing short. Seen from close by, the
/// point over the speaker's head is above the picture, and the card would cover the speaker's face: there the bubble
/// looks no larger than it does from `fullSizeFrom` straight ahead, and comes down until its card is under the top of
/// the picture and the panel there, though never more than a set drop. A speaker at the side of the picture has the
/// card moved in sideways until it is whole, though never so far that its near edge passes him; one beside the picture
/// has it swung round the player into the picture and whole at that side, its tail pointing out at that side to him
/// rather than down at whatever the card hangs over there. Swung in, the card is turned square to the picture and kept
/// clear of the controls and counters in the picture's corners and down its sides. A speaker whom the walls hide from
/// the eye has his card left undrawn until he is in sight again: it is drawn over whatever stands before it, so that
/// his own head and those beside him do not cut it, and would otherwise show through the walls of the next room.
class SpeechBubbleService final : public Component {
public:
    static void Describe(Schema<SpeechBubbleService>& schema);

    void Show(SpeechBubbleRequest request);
    /// Now, or once the text playing has ended.
    void Hide();
    bool IsAnimating() const { return _isAnimating; }
    /// What the bubble hangs from while it plays a text; null between texts.
    Ref<SceneObject> Speaker() const { return _isAnimating ? _active.Anchor : nullptr; }
    QuestBubble& Bubble() const { return *_bubble; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    Routine Sequence();
    void FireComplete();
    void Follow(float);
    void PlaceBubble() const;
    /// Under the card, or at its edge on the side of a speaker beside the picture: -1 left, 1 right, 0 neither.
    void PointTail(float side) const;
    /// `at` swung round the upright through the camera as little as brings it into the picture sideways, so that a
    /// speaker beside the player, within `fullSizeFrom`, has his bubble at that side of the picture.
    Vec3 SwungIntoPicture(Vec3 at, const engine::Camera& camera) const;
    /// `at` moved out to `nearest` before the camera, seen level, when it is nearer than that: the point of a speaker
    /// whom the player stands in.
    Vec3 HeldOutOfTheFace(Vec3 at, const engine::Camera& camera) const;
    /// Where the bubble hangs for it to be read from the camera, lowered from `at` along `up` as little as that takes,
    /// its card reaching `cardTop` above it.
    Vec3 KeptInPicture(Vec3 at, float cardTop, Vec3 up, const engine::Camera& camera) const;
    /// `at` moved along the camera's right as little as keeps a card `halfWidth` to either side of it in the picture;
    /// `square`, the card is turned square to the picture rather than to the eye.
    Vec3 KeptInPictureSideways(Vec3 at, float halfWidth, bool square, const engine::Camera& camera) const;
    /// The bubble, as it now stands square to the picture at its `side`, moved down or in from that side as little as
    /// takes its card out from under each of `keepClearOf` that shows.
    Vec3 KeptClearOfTheHud(float side, const engine::Camera& camera) const;
    /// Whether `_hiddenBy` stands between the eye and the speaker's point.
    bool IsOutOfSight(Vec3 point, const engine::Camera& camera) const;

    Ref<QuestBubble> _bubble;
    Ref<SceneObject> _keepUnder;  ///< Optional: a panel along the top of the HUD that the card stays below.
    float _cardTop = 0.45f;       ///< Metres above the bubble's point that the top of its card reaches.
    float _topMargin = 0.04f;     ///< Share of the picture's height left free above the card.
    float _maxDrop = 0.8f;        ///< Metres, the most that the bubble comes down.
    float _cardHalfWidth = 0;   ///< Metres from the bubble's point to either side of its card. 0: kept in no sideways.
    float _sideMargin = 0.02f;  ///< Share of the picture's width left free beside the card.
    float _fullSizeFrom = 0;    ///< Metres from the camera; nearer, the bubble shrinks with the distance. 0: never.
    Ref<RectTransform> _tail;   ///< Optional: the card's tail, which points at the speaker.
    Vec2 _tailBeside;  ///< Pixels: where the tail stands for a speaker beside the picture on the right; mirrored on the
                       ///< left.
    Ref<RectTransform> _card;  ///< Optional: the card that `keepClearOf` is measured against.
    /// Parts of the HUD that a card swung in from beside the picture keeps out from under.
    std::vector<Ref<SceneObject>> _keepClearOf;
    float _nearest = 0;  ///< Metres, level, that the bubble keeps from the camera. 0: none.
    /// Walls and the like, that hide a speaker beyond them and his card with him. Nothing: the card always shows.
    LayerMask _hiddenBy = LayerMask::Nothing;
    Ref<CanvasGroup> _sight;  ///< Optional: the group that draws the card, faded out while its speaker is hidden.

    Ref<PersistentUpdateService> _updates;

    UpdateHandle _updateHandle{this};
    Vec2 _tailUnder;  ///< Where the tail stands as authored, under the card.
    RoutineHandle _sequenceCor;
    SpeechBubbleRequest _active;
    bool _hasActive = false;
    bool _isAnimating = false;
    bool _pendingHide = false;
    bool _completeFired = false;
};

}  // namespace fernwick
