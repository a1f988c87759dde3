// Distance-field text, shared by the canvas and the world: `field` is the sampled texel (0.5 on the
// letter's edge), `smoothing` the half-width of the soft edge in field units, `edge` where the outline
// band ends (0.5 or more: no outline). The outline sits under the fill, so a thin outline never eats
// into the letter.
vec4 FieldColor(float field, vec4 fill, vec4 outline, float smoothing, float edge)
{
    float inside = smoothstep(0.5 - smoothing, 0.5 + smoothing, field);
    if (edge >= 0.5)
        return vec4(fill.rgb, fill.a * inside);
    float cover = smoothstep(edge - smoothing, edge + smoothing, field);
    vec4 c = mix(outline, fill, inside);
    return vec4(c.rgb, c.a * cover);
}
