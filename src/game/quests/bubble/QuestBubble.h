#pragma once

#include "game/core/Game.h"

namespace engine {
class Text;
}

namespace fernwick {

/// The card of the speech bubble: it pops up for each part of a text, types it out, holds it and shrinks away.
class QuestBubble final : public Component {
public:
    static void Describe(Schema<QuestBubble>& schema);

    Event<> OnHidden;

    /// Each part takes the two scalings, its typing and the hold.
    Routine PlaySequence(std::string text, float segmentHold);
    /// Shrinks the card away now; its object stays on.
    void Hide();

    /// The text of the part on show, as much of it as is typed.
    std::string_view ShownText() const;
    /// How far the card has popped up: 0 away, 1 whole.
    float Popped() const { return _scaleBody ? _scaleBody->LocalScale().x : 1; }

private:
    void KillTweens();

    Ref<Text> _bubbleTextGlyph;
    Ref<SceneObject> _scaleBody;  ///< What pops up and shrinks away.
    float _timePerChar = 0.5f;    ///< Seconds to type each character.
    float _scaleSeconds = 0.25f;  ///< To pop up, and to shrink at the end of a part.
    float _hideSeconds = 0.2f;    ///< To shrink away when hidden.
};

}  // namespace fernwick
