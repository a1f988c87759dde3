#include "fog_fragment.glsl"
in vec3 vColor;
in float vFog;
out vec4 fragColor;
void main() { fragColor = vec4(ApplyFog(vColor, vFog), 1.0); }
