// Coloured triangles in the world: trails.
#include "fog_vertex.glsl"
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out float vFog;
void main()
{
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vFog = FogFactor(gl_Position.w);
}
