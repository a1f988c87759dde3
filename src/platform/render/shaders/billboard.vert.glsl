// Camera-facing quads: particles, sprites, blob shadows and progress rings.
#include "fog_vertex.glsl"
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec3 aAxisX;
layout(location = 2) in vec3 aAxisY;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in vec4 aParams;
uniform mat4 uViewProj;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vExtra;
out vec4 vParams;
out float vFog;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 p = aCenter + aAxisX * corner.x + aAxisY * corner.y;
    vLocal = corner;
    vUv = aExtra.xy + (corner * 0.5 + 0.5) * aExtra.zw;
    vColor = aColor;
    vExtra = aExtra;
    vParams = aParams;
    gl_Position = uViewProj * vec4(p, 1.0);
    vFog = FogFactor(gl_Position.w);
}
