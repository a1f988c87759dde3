in float vY;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main()
{
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vY));
    // A little noise hides the banding of a soft gradient in 8 bits.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    fragColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
