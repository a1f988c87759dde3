#include "sample_texture.glsl"
#include "distance_field.glsl"
in vec2 vUv;
in vec4 vColor;
// x: 1 for a distance field, y: smoothing, z: outline edge, w: 1 for a silhouette.
uniform vec4 uField;
uniform vec4 uOutline;
out vec4 fragColor;
void main()
{
    vec4 t = SampleTex(vUv);
    if (uField.x < 0.5)
    {
        fragColor = uField.w > 0.5 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
        return;
    }
    fragColor = FieldColor(t.a, vColor, uOutline, uField.y, uField.z);
}
