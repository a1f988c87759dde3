#include "fog_fragment.glsl"
#include "sample_texture.glsl"
#include "distance_field.glsl"
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vEdge;
in float vFog;
// x: field value change per atlas texel.
uniform vec4 uField;
out vec4 fragColor;
void main()
{
    // Atlas texels under one screen pixel, whatever the label's size, distance and slant: the soft edge
    // stays about a pixel wide, so near letters are crisp and far ones do not shimmer.
    vec2 texels = vUv * vec2(textureSize(uTex, 0));
    float perPixel = max(length(dFdx(texels)), length(dFdy(texels)));
    float smoothing = clamp(perPixel * uField.x * 0.75, 1e-4, 0.35);
    vec4 c = FieldColor(SampleTex(vUv).a, vColor, vOutline, smoothing, vEdge);
    if (c.a <= 0.002)
        discard;
    fragColor = vec4(ApplyFog(c.rgb, vFog), c.a);
}
