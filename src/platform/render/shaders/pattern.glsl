// A skin's pattern over the base and dim colours. Kinds: 1 wavy stripes, 2 dots, 3 spots, 4 glowing
// cracks, 5 rainbow bands, 6 sparkles, 7 a rim where the surface turns away from the eye (`facing` is
// |cos| of the angle to the view), 8 straight warning stripes. Marks are anti-aliased by their screen-space footprint.
vec3 PatternHash(vec3 p)
{
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)), dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}
// Distances to the nearest and second-nearest random point of a jittered grid.
vec2 PatternCells(vec3 p)
{
    vec3 i = floor(p), f = fract(p);
    vec2 d = vec2(8.0);
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
            {
                vec3 o = vec3(float(x), float(y), float(z));
                float e = length(o + PatternHash(i + o) * 0.8 + 0.1 - f);
                d = e < d.x ? vec2(e, d.x) : vec2(d.x, min(d.y, e));
            }
    return d;
}
void ApplyPattern(vec3 pos, float facing, vec4 colour, vec4 params, inout vec3 base, inout vec3 dim)
{
    int kind = int(params.x * 255.0 + 0.5);
    if (kind == 0)
        return;
    vec3 p = pos * params.y * (255.0 / 8.0);
    float size = params.z;
    float aa = max(length(fwidth(p)), 1e-4);
    float mask = 0.0;
    vec3 tint = colour.rgb;
    if (kind == 1)
    {
        float v = p.y + 0.35 * sin(p.x * 2.1 + p.z * 1.3) + 0.2 * sin(p.z * 3.1 - p.x);
        float d = abs(fract(v) - 0.5) - 0.5 * size;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    else if (kind == 2)
    {
        float d = length(fract(p) - 0.5) - 0.5 * size;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    else if (kind == 3)
        mask = 1.0 - smoothstep(size - aa, size + aa, PatternCells(p).x);
    else if (kind == 4)
    {
        vec2 c = PatternCells(p);
        mask = 1.0 - smoothstep(size * 0.3 - aa, size * 0.3 + aa, c.y - c.x);
    }
    else if (kind == 5)
    {
        float h = fract(p.y * 0.5);
        tint = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
        tint = mix(vec3(1.0), tint, 0.62);
        mask = 1.0;
    }
    else if (kind == 6)
    {
        float d = PatternCells(p).x - size * 0.25;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    else if (kind == 7)
        mask = smoothstep(1.0 - size, 1.0, 1.0 - facing);
    else if (kind == 8)
    {
        float d = abs(fract((p.x + p.y + p.z) * 0.5) - 0.5) - 0.5 * size;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    mask *= colour.a;
    // The marks take the body's shading unless they glow.
    const vec3 LUMA = vec3(0.3, 0.59, 0.11);
    float shade = clamp(dot(dim, LUMA) / max(dot(base, LUMA), 1e-3), 0.0, 1.0);
    base = mix(base, tint, mask);
    dim = mix(dim, tint * mix(shade, 1.0, params.w), mask);
}
