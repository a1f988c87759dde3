#include "fog_fragment.glsl"
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() { fragColor = vec4(ApplyFog(vColor.rgb, vFog), vColor.a); }
