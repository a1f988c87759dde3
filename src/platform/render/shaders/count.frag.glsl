// Fragment counting: one bit of the per-pixel tally, added into the red channel (weight (1 << bit) / 255).
uniform float uWeight;
out vec4 fragColor;
void main()
{
    fragColor = vec4(uWeight, 0.0, 0.0, 1.0);
}
