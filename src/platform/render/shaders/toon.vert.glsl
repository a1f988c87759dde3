// Solid shapes, instanced or joined in one buffer; also the vertex stage of the plain toon program.
#include "toon_attributes.glsl"
#include "fog_vertex.glsl"
out vec3 vNormal;
out float vFog;
out vec3 vBase;
out vec3 vDim;
out vec4 vParams;
out vec3 vPatternPos;
out vec4 vPattern;
out vec4 vPatternParams;
out vec3 vWorld;
void main()
{
    LoadToon();
    mat4 m = mat4(M0, M1, M2, M3);
    vec4 w = m * vec4(aPos, 1.0);
    // Inverse transpose of rotation times scale: each column over its squared length.
    vec3 s2 = max(vec3(dot(M0.xyz, M0.xyz), dot(M1.xyz, M1.xyz), dot(M2.xyz, M2.xyz)), vec3(1e-8));
    vNormal = mat3(m) * (aNormal / s2);
    // Patterns stick to the part: its own space, in metres.
    vPatternPos = aPos * sqrt(s2);
    vPattern = aPattern;
    vPatternParams = aPatternParams;
    vWorld = w.xyz;
    vBase = Base.rgb;
    vDim = Dim.rgb;
    vParams = Params;
    gl_Position = uViewProj * w;
    vFog = FogFactor(gl_Position.w);
}
