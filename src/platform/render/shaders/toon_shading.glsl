// The cartoon lighting of solid shapes, shared by the patterned and the plain toon programs: the stage
// that includes it brings ApplyFog and one of the two ApplyPattern first.
in vec3 vNormal;
in float vFog;
in vec3 vBase;
in vec3 vDim;
in vec4 vParams;
in vec3 vPatternPos;
in vec4 vPattern;
in vec4 vPatternParams;
in vec3 vWorld;
uniform vec3 uLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    float ndl = dot(n, uLight);
    // Cartoon light: base colour on the lit side, dim colour in the shade, a narrow soft terminator.
    float threshold = vParams.x * 2.0 - 1.0;
    float lit = smoothstep(threshold - 0.03, threshold + 0.03, ndl);
    // The scene's light tints the lit side, its ambient the shade; glowing marks painted over them
    // keep their own colour, as lit windows and lava do at night.
    vec3 base = vBase * uLightColor;
    vec3 dim = vDim * uAmbient;
    float facing = abs(dot(n, normalize(uCamPos - vWorld)));
    ApplyPattern(vPatternPos, facing, vPattern, vPatternParams, base, dim);
    vec3 c = mix(dim, base, lit);
    // A faint lift on faces turned fully to the light, so big lit areas are not flat paper.
    c += base * (0.07 * lit * max(ndl - threshold, 0.0));
    c = mix(vBase, c, vParams.w);
    fragColor = vec4(ApplyFog(c, vFog), 1.0);
}
