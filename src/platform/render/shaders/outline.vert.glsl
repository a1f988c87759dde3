// The outline band: a shape's back faces pushed out along its outline normals, a few pixels wide.
#include "toon_attributes.glsl"
#include "fog_vertex.glsl"
uniform vec2 uViewport;
uniform vec3 uCamPos;
// World units of depth per outline pixel and view depth; 0: not tucked.
uniform float uTuck;
out vec3 vColor;
out float vFog;
void main()
{
    LoadToon();
    mat4 m = mat4(M0, M1, M2, M3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 s2 = max(vec3(dot(M0.xyz, M0.xyz), dot(M1.xyz, M1.xyz), dot(M2.xyz, M2.xyz)), vec3(1e-8));
    vec3 n = normalize(mat3(m) * (aOutline / s2));
    vec4 clip = uViewProj * w;
    vec4 clipN = uViewProj * vec4(n, 0.0);
    // Screen direction the surface moves in when pushed along its outline normal.
    vec2 dir = (clipN.xy * clip.w - clip.xy * clipN.w) * uViewport;
    float len = length(dir);
    // Thinner with distance, so far-away small parts don't turn into blobs of outline.
    float px = Params.z * (255.0 / 32.0) * clamp(14.0 / max(clip.w, 1e-3), 0.35, 1.0);
    if (uTuck > 0.0)
    {
        // Pieces lying together: the band sinks a few of its widths deeper along the view ray, so it
        // loses against a neighbour's face at the same depth and shows only against things further off.
        vec3 ray = w.xyz - uCamPos;
        vec4 back = uViewProj * vec4(w.xyz + ray / max(length(ray), 1e-6) * (uTuck * px * clip.w), 1.0);
        clip.z = back.z / back.w * clip.w;
    }
    if (len > 1e-9)
        clip.xy += dir / len * (px * 2.0) / uViewport * clip.w;
    vColor = Line.rgb;
    vFog = FogFactor(clip.w);
    gl_Position = clip;
}
