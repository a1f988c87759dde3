#include "fog_fragment.glsl"
#include "sample_texture.glsl"
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vExtra;
in vec4 vParams;
in float vFog;
out vec4 fragColor;
void main()
{
    int mode = int(vParams.x + 0.5);
    float r = length(vLocal);
    vec4 c = vColor;
    if (mode == 0)
        c *= SampleTex(vUv);
    else if (mode == 1)
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
    else if (mode == 2)
    {
        // Progress ring: the band between the inner radius and the rim, filled clockwise from the top.
        float aa = fwidth(r) * 1.25;
        float band = smoothstep(vParams.z - aa, vParams.z + aa, r) * (1.0 - smoothstep(1.0 - aa * 2.0, 1.0, r));
        float angle = degrees(atan(vLocal.x, vLocal.y));
        if (angle < 0.0)
            angle += 360.0;
        float fill = vParams.y >= 360.0 ? 1.0 : step(angle, vParams.y) * step(0.001, vParams.y);
        vec4 col = mix(vExtra, vColor, fill);
        c = vec4(col.rgb, col.a * band);
    }
    else
        c.a *= 1.0 - smoothstep(0.25, 1.0, r);
    if (c.a <= 0.002)
        discard;
    // Premultiplied, so alpha-blended and additive billboards share one blend: additive ones leave
    // what is behind them whole (alpha 0) and add their light.
    fragColor = vec4(ApplyFog(c.rgb, vFog) * c.a, vParams.w > 0.5 ? 0.0 : c.a);
}
