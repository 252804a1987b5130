// For the fragment stage of a surface with an InstancedWorldspacePaintable, which sets all of these.
uniform sampler2DArray _Mask;
uniform float _MaskIndex;
uniform float _UseMask;
uniform float _Visibility;
uniform float _VisibilityProgress;

// What the brushes have left in the surface's layer; nothing while it has none.
vec4 LayerPaint(vec2 uv) {
#ifdef HAS_Mask
    return texture(_Mask, vec3(uv, _MaskIndex)) * _UseMask;
#else
    return vec4(0.0);
#endif
}

// How painted a point is to look, given one channel of its paint: that, or on the way to all or nothing.
float ShownPaint(float paint) { return mix(paint, _Visibility, _UseMask > 0.5 ? Saturate(_VisibilityProgress) : 1.0); }
