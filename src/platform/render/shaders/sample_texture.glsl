// The texture of a billboard, canvas or text draw. A one-channel texture holds the alpha of white (glyph
// atlases, masks); it is read so here because WebGL has no texture swizzle to do it.
uniform sampler2D uTex;
uniform float uAlphaTex;
vec4 SampleTex(vec2 uv)
{
    vec4 t = texture(uTex, uv);
    return uAlphaTex > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t;
}
