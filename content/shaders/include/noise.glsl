// 0 to 1, the same for the same point.
float Hash(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

// Smooth, 0 to 1, with features about one unit across.
float Noise(vec3 p) {
    vec3 cell = floor(p);
    vec3 t = smoothstep(0.0, 1.0, p - cell);
    vec2 e = vec2(0.0, 1.0);
    vec4 low = vec4(Hash(cell), Hash(cell + e.yxx), Hash(cell + e.xyx), Hash(cell + e.yyx));
    vec4 high = vec4(Hash(cell + e.xxy), Hash(cell + e.yxy), Hash(cell + e.xyy), Hash(cell + e.yyy));
    vec4 z = mix(low, high, t.z);
    vec2 y = mix(z.xy, z.zw, t.y);
    return mix(y.x, y.y, t.x);
}

// An even spread of 0 to 1 over neighbouring pixels, for fading without blending.
float Dither(vec2 pixel) { return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))); }
