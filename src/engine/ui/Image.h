#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/draw/Sprite.h"

namespace engine {

struct Paint;

/// Where a partly filled image starts. Radial runs clockwise from the top.
enum class FillOrigin { Left, Right, Bottom, Top, Radial };

/// A sprite or, without one, a rounded rectangle that needs no texture and is sharp at any size.
class Image final : public Graphic {
public:
    static void Describe(Schema<Image>& schema);

    const Asset<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(const Asset<Sprite>& sprite) { ChangeLook(_sprite, sprite); }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { ChangeLook(_fillAmount, Clamp01(amount)); }

private:
    void Draw(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) override;
    void DrawSector(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect, float from, float to) const;
    void DrawWhole(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) const;
    void DrawShape(CanvasGeometry& geometry, const Rect& rect) const;
    void DrawSprite(CanvasGeometry& geometry, UiAtlases& atlases, const Rect& rect) const;
    void DrawSlices(CanvasGeometry& geometry, const Rect& rect, const Rect& uv, const Paint& paint) const;
    Paint BodyPaint() const;
    Rect SpriteRect(const Rect& rect) const;
    Rect FilledPart(const Rect& rect) const;

    Asset<Sprite> _sprite;
    bool _preserveAspect = true;  ///< A sprite without slices keeps its proportions.
    Vec4 _slices;                 ///< Pixels at the sprite's left, bottom, right and top that are not stretched.

    float _radius = 0.0f;       ///< Units; anything large makes a circle or a pill.
    UiStroke _border;           ///< Inside the rectangle.
    float _bodyOpacity = 1.0f;  ///< Unlike the colour's alpha it leaves the border alone: 0 makes a ring.
    float _lip = 0.0f;          ///< Units of darker edge that show below the shape and make it look thick.

    std::optional<Color> _gradient;  ///< The colour at the bottom, where it differs.
    bool _horizontalGradient = false;
    UiShadow _shadow;  ///< Units. A sprite's is not blurred.
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;  ///< 0..1.
};

}  // namespace engine
