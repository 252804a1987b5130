/*
 * Plays a text on a card as a coroutine, one "<br>" part after another, by tweening the card's
 * scale and the label's count of visible characters. PlaySequence and Hide drive the same scale,
 * so each kills the running tweens before starting its own.
 */
#include "game/quests/bubble/QuestBubble.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"

namespace fernwick {
namespace {

// "Hi<br>there" gives "Hi" and "there". Empty parts are kept, so an empty text still gives one
// segment and the card pops up once.
std::vector<std::string> SplitSegments(std::string_view text) {
    constexpr std::string_view Break = "<br>";
    std::vector<std::string> segments;
    for (size_t from = 0;;) {
        const size_t at = text.find(Break, from);
        segments.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return segments;
        from = at + Break.size();
    }
}

}  // namespace

void QuestBubble::Describe(Schema<QuestBubble>& schema) {
    schema.Required("bubbleTextGlyph", &QuestBubble::_bubbleTextGlyph)
        .Required("scaleBody", &QuestBubble::_scaleBody)
        .Field("timePerChar", &QuestBubble::_timePerChar)
        .Field("scaleSeconds", &QuestBubble::_scaleSeconds)
        .Field("hideSeconds", &QuestBubble::_hideSeconds);
}

void QuestBubble::KillTweens() {
    Tweens::Kill(*_scaleBody);
    Tweens::Kill(*_bubbleTextGlyph);
}

Routine QuestBubble::PlaySequence(std::string text, float segmentHold) {
    KillTweens();
    for (const std::string& segment : SplitSegments(text)) {
        // Emptied before the card grows, so that the last part's text does not show while it pops
        // up.
        _bubbleTextGlyph->SetText("");
        _scaleBody->SetLocalScale(Vec3(0));
        co_await Tweens::Scale(*_scaleBody, 1.f, _scaleSeconds).SetEase(Ease::OutBack);
        _bubbleTextGlyph->SetText(segment);
        _bubbleTextGlyph->SetVisibleCharacters(0);
        const int count = _bubbleTextGlyph->CharacterCount();
        Text& glyphs = *_bubbleTextGlyph;
        // The duration goes by the segment's bytes, 10 of them at 0.5 taking 5 seconds, while the
        // reveal runs over the characters the label counts.
        co_await Tweens::Custom(&glyphs, _timePerChar * static_cast<float>(segment.size()), [&glyphs, count](float t) {
            // The small addition keeps a product such as 2.99999 from being floored to 2 when the
            // third character is due.
            glyphs.SetVisibleCharacters(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)));
        });
        co_await Seconds(segmentHold);
        co_await Tweens::Scale(*_scaleBody, 0.f, _scaleSeconds).SetEase(Ease::InBack);
    }
}

void QuestBubble::Hide() {
    KillTweens();
    Tweens::Scale(*_scaleBody, 0.f, _hideSeconds).OnComplete([this] { OnHidden(); });
}

std::string_view QuestBubble::ShownText() const {
    const std::string_view text = _bubbleTextGlyph->GetText();
    return text.substr(0, std::min<size_t>(text.size(), static_cast<size_t>(_bubbleTextGlyph->VisibleCharacters())));
}

}  // namespace fernwick
