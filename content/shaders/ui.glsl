// Everything on a canvas: rounded shapes, glyphs and sprites, told apart for each quad so that they share a draw.
#include "shaders/include/common.glsl"

VARYING vec2 v_UV;
VARYING vec4 v_Color;
flat VARYING vec4 v_BorderColor;
flat VARYING vec4 v_Shape;  // Half size, radius, border width.
flat VARYING vec2 v_Style;  // Kind, blur.

#ifdef VERTEX
in vec4 a_UV2;
in vec4 a_UV3;
// Metres. When more than 0, a canvas that shows through walls still goes behind what is nearer to the eye than this.
uniform float _HiddenWithin;

void main() {
    v_UV = a_UV0.xy;
    v_Color = a_Color;
    v_BorderColor = a_UV1;
    v_Shape = a_UV2;
    v_Style = a_UV3.xy;
    gl_Position = ClipPosition(WorldPosition(a_Position));
    if (_HiddenWithin > 0.0) {
        vec4 depth = _Projection * vec4(0.0, 0.0, -_HiddenWithin, 1.0);
        gl_Position.z = depth.z / depth.w * gl_Position.w;
    }
}
#else
uniform sampler2D _GlyphAtlas;
uniform sampler2D _SpriteAtlas;
uniform sampler2D _BaseMap;

// Texels that a glyph's distance field reaches to either side of its outline.
const float GlyphSpread = 11.0;

vec4 Premultiplied(vec4 color) { return vec4(color.rgb, 1.0) * color.a; }

float Coverage(float outside, float pixel) {
    float linear = Saturate(0.5 - outside / max(pixel, v_Style.y));
    return v_Style.y > pixel ? smoothstep(0.0, 1.0, linear) : linear;
}

vec4 Shape(float pixel) {
    vec2 corner = abs(v_UV) - v_Shape.xy + v_Shape.z;
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - v_Shape.z;
    float body = Coverage(outside + v_Shape.w, pixel);
    return Premultiplied(v_Color) * body + Premultiplied(v_BorderColor) * (Coverage(outside, pixel) - body);
}

vec4 Glyph(float pixel) {
    float field = textureLod(_GlyphAtlas, v_UV / vec2(textureSize(_GlyphAtlas, 0)), 0.0).r;
    float outside = (1.0 - 2.0 * field) * GlyphSpread - v_Shape.z;
    // Far away the soft edge would outgrow the field, and show the whole quad.
    return Premultiplied(v_Color) * Coverage(outside, min(pixel, 2.0 * (GlyphSpread - v_Shape.z)));
}

// The atlas has no smaller copies of itself, so four taps across the pixel smooth a sprite that is drawn small.
vec4 AtlasSprite(vec2 across, vec2 up) {
    vec2 texel = 1.0 / vec2(textureSize(_SpriteAtlas, 0));
    vec2 first = clamp((across + up) * 0.25, -1.5, 1.5);
    vec2 second = clamp((across - up) * 0.25, -1.5, 1.5);
    vec4 sum = textureLod(_SpriteAtlas, (v_UV + first) * texel, 0.0) + textureLod(_SpriteAtlas, (v_UV - first) * texel, 0.0) +
               textureLod(_SpriteAtlas, (v_UV + second) * texel, 0.0) + textureLod(_SpriteAtlas, (v_UV - second) * texel, 0.0);
    return sum * 0.25 * Premultiplied(v_Color);
}

void main() {
    vec2 across = dFdx(v_UV);
    vec2 up = dFdy(v_UV);
    float pixel = max(sqrt(0.5 * (dot(across, across) + dot(up, up))), 1e-4);

    // A kind of quad that the draw has none of is left out: its atlas is not bound.
    if (v_Style.x < 0.5) {
        o_Color = Shape(pixel);
    }
#ifdef HAS_GlyphAtlas
    else if (v_Style.x < 1.5) {
        o_Color = Glyph(pixel);
    }
#endif
#ifdef HAS_SpriteAtlas
    else if (v_Style.x < 2.5) {
        o_Color = AtlasSprite(across, up);
    }
#endif
    else {
#ifdef HAS_BaseMap
        o_Color = Premultiplied(textureGrad(_BaseMap, v_UV, across, up) * v_Color);
#else
        o_Color = vec4(0.0);
#endif
    }
}
#endif
