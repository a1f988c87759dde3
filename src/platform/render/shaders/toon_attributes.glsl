// What a toon mesh brings to its vertex shader: the shape's position, normal and outline normal, then
// per instance its model matrix, colours (base, dim, outline, shading parameters) and skin pattern.
// Pieces joined into one buffer keep their own space and carry the number of their part instead: the
// part's matrix and colours are read from the frame's table of parts, five texels a part.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutline;
layout(location = 3) in float aPart;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
layout(location = 8) in vec4 aBase;
layout(location = 9) in vec4 aDim;
layout(location = 10) in vec4 aLine;
layout(location = 11) in vec4 aParams;
layout(location = 12) in vec4 aPattern;
layout(location = 13) in vec4 aPatternParams;
uniform mat4 uViewProj;
uniform highp usampler2D uParts;
// Where this batch's parts start in the table; negative: placed by the per-instance attributes.
uniform int uPartBase;
const int PARTS_PER_ROW = 200;
vec4 M0, M1, M2, M3, Base, Dim, Line, Params;

vec4 Unpack8(uint word)
{
    return vec4(uvec4(word, word >> 8u, word >> 16u, word >> 24u) & uvec4(255u)) / 255.0;
}

// Fills the shape's placement and colours from wherever this draw keeps them.
void LoadToon()
{
    if (uPartBase < 0)
    {
        M0 = aM0;
        M1 = aM1;
        M2 = aM2;
        M3 = aM3;
        Base = aBase;
        Dim = aDim;
        Line = aLine;
        Params = aParams;
        return;
    }
    int part = uPartBase + int(aPart + 0.5);
    ivec2 at = ivec2((part % PARTS_PER_ROW) * 5, part / PARTS_PER_ROW);
    M0 = uintBitsToFloat(texelFetch(uParts, at, 0));
    M1 = uintBitsToFloat(texelFetch(uParts, at + ivec2(1, 0), 0));
    M2 = uintBitsToFloat(texelFetch(uParts, at + ivec2(2, 0), 0));
    M3 = uintBitsToFloat(texelFetch(uParts, at + ivec2(3, 0), 0));
    uvec4 colors = texelFetch(uParts, at + ivec2(4, 0), 0);
    Base = Unpack8(colors.x);
    Dim = Unpack8(colors.y);
    Line = Unpack8(colors.z);
    Params = Unpack8(colors.w);
}
