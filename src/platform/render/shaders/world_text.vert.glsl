// Distance-field labels standing in the world.
#include "fog_vertex.glsl"
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aEdge;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vEdge;
out float vFog;
void main()
{
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vEdge = aEdge;
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vFog = FogFactor(gl_Position.w);
}
