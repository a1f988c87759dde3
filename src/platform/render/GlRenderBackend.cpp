#include "platform/render/GlRenderBackend.h"

#include "platform/core/Log.h"
#include "platform/window/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace swirl
{

namespace
{

// Shader bodies shared by OpenGL ES 3.0 and desktop 3.3; the version line is put in front at compile time.

const char* TOON_ATTRIBUTES = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutline;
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
)";

const char* TOON_VS = R"(
out vec3 vNormal;
out float vFog;
out vec3 vBase;
out vec3 vDim;
out vec4 vParams;
out vec3 vPatternPos;
out vec4 vPattern;
out vec4 vPatternParams;
out vec3 vWorld;
void main()
{
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    // Inverse transpose of rotation times scale: each column over its squared length.
    vec3 s2 = max(vec3(dot(aM0.xyz, aM0.xyz), dot(aM1.xyz, aM1.xyz), dot(aM2.xyz, aM2.xyz)), vec3(1e-8));
    vNormal = mat3(m) * (aNormal / s2);
    // Patterns stick to the part: its own space, in metres.
    vPatternPos = aPos * sqrt(s2);
    vPattern = aPattern;
    vPatternParams = aPatternParams;
    vWorld = w.xyz;
    vBase = aBase.rgb;
    vDim = aDim.rgb;
    vParams = aParams;
    gl_Position = uViewProj * w;
    vFog = FogFactor(gl_Position.w);
}
)";

const char* FOG_VS = R"(
uniform vec2 uFog;
// Fog by view depth: depth is linear across a triangle, so the vertex value interpolates exactly.
float FogFactor(float viewDepth) { return smoothstep(uFog.x, uFog.y, viewDepth) * 0.85; }
)";

const char* FOG_FS = R"(
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 c, float fog) { return mix(c, uFogColor, fog); }
)";

const char* TOON_FS = R"(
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
uniform vec3 uCamPos;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    float ndl = dot(n, uLight);
    // Cartoon light: base colour on the lit side, dim colour in the shade, a narrow soft terminator.
    float threshold = vParams.x * 2.0 - 1.0;
    float lit = smoothstep(threshold - 0.03, threshold + 0.03, ndl);
    vec3 base = vBase;
    vec3 dim = vDim;
    float facing = abs(dot(n, normalize(uCamPos - vWorld)));
    ApplyPattern(vPatternPos, facing, vPattern, vPatternParams, base, dim);
    vec3 c = mix(dim, base, lit);
    // A faint lift on faces turned fully to the light, so big lit areas are not flat paper.
    c += base * (0.07 * lit * max(ndl - threshold, 0.0));
    c = mix(vBase, c, vParams.w);
    fragColor = vec4(ApplyFog(c, vFog), 1.0);
}
)";

// A skin's pattern over the base and dim colours. Kinds: 1 wavy stripes, 2 dots, 3 spots, 4 glowing
// cracks, 5 rainbow bands, 6 sparkles, 7 a rim where the surface turns away from the eye (`facing` is
// |cos| of the angle to the view). Marks are anti-aliased by their screen-space footprint.
const char* PATTERN_FS = R"(
vec3 PatternHash(vec3 p)
{
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)), dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}
// Distances to the nearest and second-nearest random point of a jittered grid.
vec2 PatternCells(vec3 p)
{
    vec3 i = floor(p), f = fract(p);
    vec2 d = vec2(8.0);
    for (int z = -1; z <= 1; ++z)
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
            {
                vec3 o = vec3(float(x), float(y), float(z));
                float e = length(o + PatternHash(i + o) * 0.8 + 0.1 - f);
                d = e < d.x ? vec2(e, d.x) : vec2(d.x, min(d.y, e));
            }
    return d;
}
void ApplyPattern(vec3 pos, float facing, vec4 colour, vec4 params, inout vec3 base, inout vec3 dim)
{
    int kind = int(params.x * 255.0 + 0.5);
    if (kind == 0)
        return;
    vec3 p = pos * params.y * (255.0 / 8.0);
    float size = params.z;
    float aa = max(length(fwidth(p)), 1e-4);
    float mask = 0.0;
    vec3 tint = colour.rgb;
    if (kind == 1)
    {
        float v = p.y + 0.35 * sin(p.x * 2.1 + p.z * 1.3) + 0.2 * sin(p.z * 3.1 - p.x);
        float d = abs(fract(v) - 0.5) - 0.5 * size;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    else if (kind == 2)
    {
        float d = length(fract(p) - 0.5) - 0.5 * size;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    else if (kind == 3)
        mask = 1.0 - smoothstep(size - aa, size + aa, PatternCells(p).x);
    else if (kind == 4)
    {
        vec2 c = PatternCells(p);
        mask = 1.0 - smoothstep(size * 0.3 - aa, size * 0.3 + aa, c.y - c.x);
    }
    else if (kind == 5)
    {
        float h = fract(p.y * 0.5);
        tint = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
        tint = mix(vec3(1.0), tint, 0.62);
        mask = 1.0;
    }
    else if (kind == 6)
    {
        float d = PatternCells(p).x - size * 0.25;
        mask = 1.0 - smoothstep(-aa, aa, d);
    }
    else if (kind == 7)
        mask = smoothstep(1.0 - size, 1.0, 1.0 - facing);
    mask *= colour.a;
    // The marks take the body's shading unless they glow.
    const vec3 LUMA = vec3(0.3, 0.59, 0.11);
    float shade = clamp(dot(dim, LUMA) / max(dot(base, LUMA), 1e-3), 0.0, 1.0);
    base = mix(base, tint, mask);
    dim = mix(dim, tint * mix(shade, 1.0, params.w), mask);
}
)";

// The same toon shading without patterns, for everything that has none: a software rasteriser pays for
// every pattern's code on every pixel, used or not.
const char* NO_PATTERN_FS = R"(
void ApplyPattern(vec3 pos, float facing, vec4 colour, vec4 params, inout vec3 base, inout vec3 dim) {}
)";

const char* OUTLINE_VS = R"(
uniform vec2 uViewport;
uniform vec3 uCamPos;
// World units of depth per outline pixel and view depth; 0: not tucked.
uniform float uTuck;
out vec3 vColor;
out float vFog;
void main()
{
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 s2 = max(vec3(dot(aM0.xyz, aM0.xyz), dot(aM1.xyz, aM1.xyz), dot(aM2.xyz, aM2.xyz)), vec3(1e-8));
    vec3 n = normalize(mat3(m) * (aOutline / s2));
    vec4 clip = uViewProj * w;
    vec4 clipN = uViewProj * vec4(n, 0.0);
    // Screen direction the surface moves in when pushed along its outline normal.
    vec2 dir = (clipN.xy * clip.w - clip.xy * clipN.w) * uViewport;
    float len = length(dir);
    // Thinner with distance, so far-away small parts don't turn into blobs of outline.
    float px = aParams.z * (255.0 / 32.0) * clamp(14.0 / max(clip.w, 1e-3), 0.35, 1.0);
    if (uTuck > 0.0)
    {
        // Pieces lying together: the band sinks a few of its widths deeper along the view ray, so it
        // loses against a neighbour's face at the same depth and shows only against things further off.
        vec3 ray = w.xyz - uCamPos;
        vec4 back = uViewProj * vec4(w.xyz + ray / max(length(ray), 1e-6) * (uTuck * px * clip.w), 1.0);
        clip.z = back.z / back.w * clip.w;
    }
    if (len > 1e-9)
        clip.xy += dir / len * (px * 2.0) / uViewport * clip.w;
    vColor = aLine.rgb;
    vFog = FogFactor(clip.w);
    gl_Position = clip;
}
)";

const char* OUTLINE_FS = R"(
in vec3 vColor;
in float vFog;
out vec4 fragColor;
void main() { fragColor = vec4(ApplyFog(vColor, vFog), 1.0); }
)";

const char* SKY_VS = R"(
out float vY;
void main()
{
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vY = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* SKY_FS = R"(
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
)";

const char* BILLBOARD_VS = R"(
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
)";

// The texture of a billboard, canvas or text draw. A one-channel texture holds the alpha of white (glyph
// atlases, masks); it is read so here because WebGL has no texture swizzle to do it.
const char* SAMPLE_FS = R"(
uniform sampler2D uTex;
uniform float uAlphaTex;
vec4 SampleTex(vec2 uv)
{
    vec4 t = texture(uTex, uv);
    return uAlphaTex > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t;
}
)";

const char* BILLBOARD_FS = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vExtra;
in vec4 vParams;
in float vFog;
out vec4 fragColor;
void main()
{
    int mode = int(vParams.x + 0.5);
    float r = length(vLocal);
    vec4 c = vColor;
    if (mode == 0)
        c *= SampleTex(vUv);
    else if (mode == 1)
        c.a *= 1.0 - smoothstep(0.45, 1.0, r);
    else if (mode == 2)
    {
        // Progress ring: the band between the inner radius and the rim, filled clockwise from the top.
        float aa = fwidth(r) * 1.25;
        float band = smoothstep(vParams.z - aa, vParams.z + aa, r) * (1.0 - smoothstep(1.0 - aa * 2.0, 1.0, r));
        float angle = degrees(atan(vLocal.x, vLocal.y));
        if (angle < 0.0)
            angle += 360.0;
        float fill = vParams.y >= 360.0 ? 1.0 : step(angle, vParams.y) * step(0.001, vParams.y);
        vec4 col = mix(vExtra, vColor, fill);
        c = vec4(col.rgb, col.a * band);
    }
    else
        c.a *= 1.0 - smoothstep(0.25, 1.0, r);
    if (c.a <= 0.002)
        discard;
    // Premultiplied, so alpha-blended and additive billboards share one blend: additive ones leave
    // what is behind them whole (alpha 0) and add their light.
    fragColor = vec4(ApplyFog(c.rgb, vFog) * c.a, vParams.w > 0.5 ? 0.0 : c.a);
}
)";

const char* COLOR_VS = R"(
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
)";

const char* COLOR_FS = R"(
in vec4 vColor;
in float vFog;
out vec4 fragColor;
void main() { fragColor = vec4(ApplyFog(vColor.rgb, vFog), vColor.a); }
)";

const char* UI_VS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distance-field text, shared by the canvas and the world: `field` is the sampled texel (0.5 on the
// letter's edge), `smoothing` the half-width of the soft edge in field units, `edge` where the outline
// band ends (0.5 or more: no outline). The outline sits under the fill, so a thin outline never eats
// into the letter.
const char* FIELD_FS = R"(
vec4 FieldColor(float field, vec4 fill, vec4 outline, float smoothing, float edge)
{
    float inside = smoothstep(0.5 - smoothing, 0.5 + smoothing, field);
    if (edge >= 0.5)
        return vec4(fill.rgb, fill.a * inside);
    float cover = smoothstep(edge - smoothing, edge + smoothing, field);
    vec4 c = mix(outline, fill, inside);
    return vec4(c.rgb, c.a * cover);
}
)";

const char* UI_FS = R"(
in vec2 vUv;
in vec4 vColor;
// x: 1 for a distance field, y: smoothing, z: outline edge, w: 1 for a silhouette.
uniform vec4 uField;
uniform vec4 uOutline;
out vec4 fragColor;
void main()
{
    vec4 t = SampleTex(vUv);
    if (uField.x < 0.5)
    {
        fragColor = uField.w > 0.5 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
        return;
    }
    fragColor = FieldColor(t.a, vColor, uOutline, uField.y, uField.z);
}
)";

const char* TEXT_VS = R"(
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
)";

const char* TEXT_FS = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vEdge;
in float vFog;
// x: field value change per atlas texel.
uniform vec4 uField;
out vec4 fragColor;
void main()
{
    // Atlas texels under one screen pixel, whatever the label's size, distance and slant: the soft edge
    // stays about a pixel wide, so near letters are crisp and far ones do not shimmer.
    vec2 texels = vUv * vec2(textureSize(uTex, 0));
    float perPixel = max(length(dFdx(texels)), length(dFdy(texels)));
    float smoothing = clamp(perPixel * uField.x * 0.75, 1e-4, 0.35);
    vec4 c = FieldColor(SampleTex(vUv).a, vColor, vOutline, smoothing, vEdge);
    if (c.a <= 0.002)
        discard;
    fragColor = vec4(ApplyFog(c.rgb, vFog), c.a);
}
)";

// A smaller 3D view stretched over the whole window.
const char* COMPOSITE_VS = R"(
out vec2 vUv;
void main()
{
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* COMPOSITE_FS = R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";

struct Program
{
    GLuint id = 0;
    GLint viewProj = -1, viewport = -1, light = -1, camPos = -1, fogColor = -1, fog = -1, top = -1,
          bottom = -1, tex = -1, alphaTex = -1, field = -1, outlineColor = -1, tuck = -1;
};

struct GpuMesh
{
    std::uint32_t generation = 0;
    std::uint32_t version = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture
{
    std::uint32_t generation = 0;
    std::uint32_t version = 0;
    GLuint id = 0;
    bool linear = true;
};

// A vertex buffer that grows and is refilled every frame.
struct StreamBuffer
{
    GLuint id = 0;
    GLenum target = GL_ARRAY_BUFFER;
    std::size_t capacity = 0;

    void Upload(const void* data, std::size_t bytes)
    {
        glBindBuffer(target, id);
        if (bytes > capacity)
        {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        else
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW); // orphan
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

struct GlRenderBackend::State
{
    bool gles = true;
    bool ready = false;
    Program toon, toonPlain, outline, sky, billboard, color, ui, text, composite;
    GLuint vao = 0;
    GLuint white = 0;
    // The off-screen target of a 3D view smaller than the window: colour texture and depth, plus
    // multisampled buffers resolved into it when the window itself is multisampled.
    struct ViewTarget
    {
        int width = 0, height = 0;
        GLuint fbo = 0, color = 0, depth = 0;
        GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    } view;
    int windowSamples = 0;
    StreamBuffer instances, merged, mergedIndices{0, GL_ELEMENT_ARRAY_BUFFER, 0}, billboards, colors,
        colorIndices{0, GL_ELEMENT_ARRAY_BUFFER, 0}, uiVertices, uiIndices{0, GL_ELEMENT_ARRAY_BUFFER, 0},
        textVertices, textIndices{0, GL_ELEMENT_ARRAY_BUFFER, 0};
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    std::uint64_t frames = 0;
    int calls = 0;
    std::vector<MeshInstance> instanceScratch;
    // Where each batch's data starts in the frame's buffers; kept from frame to frame (no allocation once
    // warm).
    std::vector<std::size_t> instanceOffsets, mergedOffsets, mergedIndexOffsets, billboardStart, colorStart,
        colorIndexStart, textStart, textIndexStart;
    std::vector<BillboardInstance> billboardScratch;
    std::vector<MergedVertex> mergedScratch;
    std::vector<std::uint32_t> mergedIndexScratch;
    std::vector<ColorVertex> colorScratch;
    std::vector<std::uint32_t> colorIndexScratch;
    std::vector<TextVertex> textScratch;
    std::vector<std::uint32_t> textIndexScratch;

    bool Compile(Program& p, const char* name, std::initializer_list<const char*> vs,
                 std::initializer_list<const char*> fs, std::string& error);
    void UseCamera(const Program& p, const DrawList& list);
    const GpuMesh& MeshOf(const Mesh& mesh);
    GLuint TextureOf(const Texture* texture);
    /// True for a one-channel texture, which the shaders read as white with that alpha.
    static bool AlphaOnly(const Texture* texture)
    {
        return texture && texture->Format() == TextureFormat::Alpha8;
    }
    void Purge();
    void ToonInstanceAttributes(std::size_t byteOffset);
    void ToonVertexAttributes(bool merged, std::size_t byteOffset);
    void DisableAll();
    void Draw(const DrawList& list);
    bool BindViewTarget(int width, int height);
    void FreeViewTarget();
    void CompositeView(const DrawList& list);
};

GlRenderBackend::GlRenderBackend(bool gles) : state(std::make_unique<State>())
{
    state->gles = gles;
}

GlRenderBackend::~GlRenderBackend()
{
    if (!state->ready)
        return;
    for (auto& [k, m] : state->meshes)
    {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : state->textures)
        glDeleteTextures(1, &t.id);
    for (StreamBuffer* b : {&state->instances, &state->merged, &state->mergedIndices, &state->billboards,
                            &state->colors, &state->colorIndices, &state->uiVertices, &state->uiIndices,
                            &state->textVertices, &state->textIndices})
        glDeleteBuffers(1, &b->id);
    for (Program* p : {&state->toon, &state->outline, &state->sky, &state->billboard, &state->color,
                       &state->ui, &state->text, &state->composite, &state->toonPlain})
        glDeleteProgram(p->id);
    glDeleteTextures(1, &state->white);
    state->FreeViewTarget();
    glDeleteVertexArrays(1, &state->vao);
}

bool GlRenderBackend::State::Compile(Program& p, const char* name, std::initializer_list<const char*> vs,
                                     std::initializer_list<const char*> fs, std::string& error)
{
    const char* header =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    auto stage = [&](GLenum type, std::initializer_list<const char*> parts) -> GLuint
    {
        std::vector<const char*> sources{header};
        sources.insert(sources.end(), parts.begin(), parts.end());
        GLuint s = glCreateShader(type);
        glShaderSource(s, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok)
        {
            char log[2048] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            error = Str("the ", name, type == GL_VERTEX_SHADER ? " vertex" : " fragment",
                        " shader does not compile: ", log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    if (!v)
        return false;
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    if (!f)
    {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = Str("the ", name, " shaders do not link: ", log);
        return false;
    }
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.viewport = glGetUniformLocation(p.id, "uViewport");
    p.light = glGetUniformLocation(p.id, "uLight");
    p.camPos = glGetUniformLocation(p.id, "uCamPos");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.top = glGetUniformLocation(p.id, "uTop");
    p.bottom = glGetUniformLocation(p.id, "uBottom");
    p.tex = glGetUniformLocation(p.id, "uTex");
    p.alphaTex = glGetUniformLocation(p.id, "uAlphaTex");
    p.field = glGetUniformLocation(p.id, "uField");
    p.outlineColor = glGetUniformLocation(p.id, "uOutline");
    p.tuck = glGetUniformLocation(p.id, "uTuck");
    return true;
}

bool GlRenderBackend::Initialize(std::string& error)
{
    State& s = *state;
    if (!s.Compile(s.toon, "toon", {TOON_ATTRIBUTES, FOG_VS, TOON_VS}, {FOG_FS, PATTERN_FS, TOON_FS},
                   error) ||
        !s.Compile(s.toonPlain, "plain toon", {TOON_ATTRIBUTES, FOG_VS, TOON_VS},
                   {FOG_FS, NO_PATTERN_FS, TOON_FS}, error) ||
        !s.Compile(s.outline, "outline", {TOON_ATTRIBUTES, FOG_VS, OUTLINE_VS}, {FOG_FS, OUTLINE_FS},
                   error) ||
        !s.Compile(s.sky, "sky", {SKY_VS}, {SKY_FS}, error) ||
        !s.Compile(s.billboard, "billboard", {FOG_VS, BILLBOARD_VS}, {FOG_FS, SAMPLE_FS, BILLBOARD_FS},
                   error) ||
        !s.Compile(s.color, "trail", {FOG_VS, COLOR_VS}, {FOG_FS, COLOR_FS}, error) ||
        !s.Compile(s.ui, "canvas", {UI_VS}, {SAMPLE_FS, FIELD_FS, UI_FS}, error) ||
        !s.Compile(s.text, "world text", {FOG_VS, TEXT_VS}, {FOG_FS, SAMPLE_FS, FIELD_FS, TEXT_FS}, error) ||
        !s.Compile(s.composite, "view composite", {COMPOSITE_VS}, {COMPOSITE_FS}, error))
        return false;
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    for (StreamBuffer* b : {&s.instances, &s.merged, &s.mergedIndices, &s.billboards, &s.colors,
                            &s.colorIndices, &s.uiVertices, &s.uiIndices, &s.textVertices, &s.textIndices})
        glGenBuffers(1, &b->id);
    // A smaller 3D view keeps the window's smoothing of edges: its target is multisampled alike.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &s.windowSamples);
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        error = Str("OpenGL error ", e, " while setting up the renderer");
        return false;
    }
    s.ready = true;
    return true;
}

const GpuMesh& GlRenderBackend::State::MeshOf(const Mesh& mesh)
{
    GpuMesh& g = meshes[mesh.Id().index];
    if (g.generation != mesh.Id().generation || g.version != mesh.Version() || !g.vbo)
    {
        if (!g.vbo)
        {
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        // Interleaved position, normal, outline normal.
        std::vector<float> data;
        data.reserve(mesh.VertexCount() * 9);
        for (std::size_t i = 0; i < mesh.VertexCount(); ++i)
        {
            for (const Vector3* v : {&mesh.positions[i], &mesh.normals[i], &mesh.outlineNormals[i]})
                data.insert(data.end(), {v->x, v->y, v->z});
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        g.generation = mesh.Id().generation;
        g.version = mesh.Version();
    }
    return g;
}

GLuint GlRenderBackend::State::TextureOf(const Texture* texture)
{
    if (!texture)
        return white;
    // The backend reads and clears the texture's dirty region: that is the upload bookkeeping.
    auto* t = const_cast<Texture*>(texture);
    GpuTexture& g = textures[t->Id().index];
    bool fresh = g.generation != t->Id().generation || !g.id;
    if (fresh)
    {
        if (!g.id)
            glGenTextures(1, &g.id);
        g.generation = t->Id().generation;
        g.version = 0;
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != t->Version())
    {
        bool rgba = t->Format() == TextureFormat::Rgba8;
        GLenum format = rgba ? GL_RGBA : GL_RED;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        Texture::Region r = t->DirtyRegion();
        if (fresh || r.w == 0 || (r.w == t->Width() && r.h == t->Height()))
        {
            glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t->Width(), t->Height(), 0, format,
                         GL_UNSIGNED_BYTE, t->Pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        else
        {
            glPixelStorei(GL_UNPACK_ROW_LENGTH, t->Width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, format, GL_UNSIGNED_BYTE,
                            t->Pixels().data());
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        }
        t->ClearDirty();
        g.version = t->Version();
        g.linear = !t->linearFilter; // force the filter update below
    }
    if (g.linear != t->linearFilter)
    {
        GLint f = t->linearFilter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        g.linear = t->linearFilter;
    }
    return g.id;
}

void GlRenderBackend::State::Purge()
{
    // Order does not matter here: every stale entry is freed.
    for (auto it = meshes.begin(); it != meshes.end();)
        if (!Object::FindIncludingMarked(ObjectId{it->first, it->second.generation}))
        {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        }
        else
            ++it;
    for (auto it = textures.begin(); it != textures.end();)
        if (!Object::FindIncludingMarked(ObjectId{it->first, it->second.generation}))
        {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        }
        else
            ++it;
}

void GlRenderBackend::State::DisableAll()
{
    for (GLuint i = 0; i < 14; ++i)
    {
        glDisableVertexAttribArray(i);
        glVertexAttribDivisor(i, 0);
    }
}

void GlRenderBackend::State::ToonVertexAttributes(bool isMerged, std::size_t byteOffset)
{
    if (isMerged)
    {
        constexpr GLsizei stride = sizeof(MergedVertex);
        for (GLuint i = 0; i < 3; ++i)
        {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, stride, Offset(byteOffset + i * 12));
        }
        for (GLuint i = 0; i < 4; ++i)
        {
            glEnableVertexAttribArray(8 + i);
            glVertexAttribPointer(8 + i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  Offset(byteOffset + offsetof(MergedVertex, colors) + i * 4));
        }
        // Already in world space: the model matrix is the identity.
        for (GLuint i = 0; i < 4; ++i)
        {
            glDisableVertexAttribArray(4 + i);
            glVertexAttrib4f(4 + i, i == 0 ? 1.f : 0.f, i == 1 ? 1.f : 0.f, i == 2 ? 1.f : 0.f,
                             i == 3 ? 1.f : 0.f);
        }
        // And unpatterned: marks are drawn on instances only.
        glVertexAttrib4f(12, 0, 0, 0, 0);
        glVertexAttrib4f(13, 0, 0, 0, 0);
    }
    else
    {
        constexpr GLsizei stride = 9 * sizeof(float);
        for (GLuint i = 0; i < 3; ++i)
        {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, stride, Offset(i * 12));
        }
    }
}

void GlRenderBackend::State::ToonInstanceAttributes(std::size_t byteOffset)
{
    constexpr GLsizei stride = sizeof(MeshInstance);
    for (GLuint i = 0; i < 4; ++i)
    {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, Offset(byteOffset + i * 16));
        glVertexAttribDivisor(4 + i, 1);
    }
    for (GLuint i = 0; i < 4; ++i)
    {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              Offset(byteOffset + offsetof(MeshInstance, colors) + i * 4));
        glVertexAttribDivisor(8 + i, 1);
    }
    for (GLuint i = 0; i < 2; ++i)
    {
        glEnableVertexAttribArray(12 + i);
        glVertexAttribPointer(12 + i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              Offset(byteOffset + offsetof(MeshInstance, pattern) + i * 4));
        glVertexAttribDivisor(12 + i, 1);
    }
}

bool GlRenderBackend::State::BindViewTarget(int width, int height)
{
    if (view.fbo && (view.width != width || view.height != height))
        FreeViewTarget();
    const bool msaa = windowSamples > 0;
    if (!view.fbo)
    {
        view.width = width;
        view.height = height;
        glGenFramebuffers(1, &view.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, view.fbo);
        glGenTextures(1, &view.color);
        glBindTexture(GL_TEXTURE_2D, view.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, view.color, 0);
        bool complete = true;
        if (msaa)
        {
            complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            glGenFramebuffers(1, &view.msaaFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, view.msaaFbo);
            glGenRenderbuffers(1, &view.msaaColor);
            glBindRenderbuffer(GL_RENDERBUFFER, view.msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, windowSamples, GL_RGBA8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, view.msaaColor);
            glGenRenderbuffers(1, &view.msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, view.msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, windowSamples, GL_DEPTH_COMPONENT24, width,
                                             height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, view.msaaDepth);
        }
        else
        {
            glGenRenderbuffers(1, &view.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, view.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, view.depth);
        }
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (!complete)
        {
            // Drawn straight into the window instead, at the window's size; said once.
            static bool reported = false;
            if (!reported)
                Log::Warning(Str("the 3D view can't be drawn at ", width, "x", height,
                                 " off screen; it is drawn at the window's size"));
            reported = true;
            FreeViewTarget();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? view.msaaFbo : view.fbo);
    return true;
}

void GlRenderBackend::State::FreeViewTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (GLuint* fbo : {&view.fbo, &view.msaaFbo})
        if (*fbo)
            glDeleteFramebuffers(1, fbo);
    for (GLuint* rb : {&view.depth, &view.msaaColor, &view.msaaDepth})
        if (*rb)
            glDeleteRenderbuffers(1, rb);
    if (view.color)
        glDeleteTextures(1, &view.color);
    view = ViewTarget{};
}

void GlRenderBackend::State::CompositeView(const DrawList& list)
{
    if (view.msaaFbo)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, view.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, view.fbo);
        glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    DisableAll();
    glUseProgram(composite.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, view.color);
    glUniform1i(composite.tex, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;
}

void GlRenderBackend::State::UseCamera(const Program& p, const DrawList& list)
{
    glUseProgram(p.id);
    if (p.viewProj >= 0)
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, list.viewProjection.Data());
    if (p.viewport >= 0)
    {
        // The canvas works in window pixels, the 3D passes in the view's.
        bool canvas = &p == &ui;
        glUniform2f(p.viewport, static_cast<float>(canvas ? list.width : list.ViewWidth()),
                    static_cast<float>(canvas ? list.height : list.ViewHeight()));
    }
    if (p.light >= 0)
    {
        Vector3 l = list.lightDirection.Normalized();
        glUniform3f(p.light, l.x, l.y, l.z);
    }
    if (p.camPos >= 0)
        glUniform3f(p.camPos, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    if (p.fogColor >= 0)
        glUniform3f(p.fogColor, list.fogColor.r, list.fogColor.g, list.fogColor.b);
    if (p.fog >= 0)
        glUniform2f(p.fog, list.fogStart, list.fogEnd);
    if (p.tex >= 0)
        glUniform1i(p.tex, 0);
}

void GlRenderBackend::State::Draw(const DrawList& list)
{
    calls = 0;
    glBindVertexArray(vao);
    // A view smaller than the window is drawn off screen and stretched over it before the canvas.
    const bool scaled = list.ViewIsScaled() && BindViewTarget(list.ViewWidth(), list.ViewHeight());
    if (!scaled)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, scaled ? list.ViewWidth() : list.width, scaled ? list.ViewHeight() : list.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(list.skyBottom.r, list.skyBottom.g, list.skyBottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DisableAll();

    auto drawSky = [&]
    {
        // At the far plane, drawn after the opaque pass so only the pixels nothing covers are shaded.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky.id);
        glUniform3f(sky.top, list.skyTop.r, list.skyTop.g, list.skyTop.b);
        glUniform3f(sky.bottom, list.skyBottom.r, list.skyBottom.g, list.skyBottom.b);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++calls;
    };

    if (!list.hasCamera)
        drawSky();
    else
    {
        // Everything the frame streams goes up first, one upload per buffer.
        instanceOffsets.clear();
        instanceScratch.clear();
        for (const auto& b : list.instanced)
        {
            instanceOffsets.push_back(instanceScratch.size() * sizeof(MeshInstance));
            instanceScratch.insert(instanceScratch.end(), b.instances.begin(), b.instances.end());
        }
        if (!instanceScratch.empty())
            instances.Upload(instanceScratch.data(), instanceScratch.size() * sizeof(MeshInstance));

        mergedOffsets.clear();
        mergedIndexOffsets.clear();
        mergedScratch.clear();
        mergedIndexScratch.clear();
        for (const auto& b : list.merged)
        {
            mergedOffsets.push_back(mergedScratch.size() * sizeof(MergedVertex));
            mergedIndexOffsets.push_back(mergedIndexScratch.size() * sizeof(std::uint32_t));
            mergedScratch.insert(mergedScratch.end(), b.vertices.begin(), b.vertices.end());
            mergedIndexScratch.insert(mergedIndexScratch.end(), b.indices.begin(), b.indices.end());
        }
        if (!mergedScratch.empty())
        {
            merged.Upload(mergedScratch.data(), mergedScratch.size() * sizeof(MergedVertex));
            mergedIndices.Upload(mergedIndexScratch.data(),
                                 mergedIndexScratch.size() * sizeof(std::uint32_t));
        }

        billboardScratch.assign(list.shadows.begin(), list.shadows.end());
        colorScratch.clear();
        colorIndexScratch.clear();
        billboardStart.clear();
        colorStart.clear();
        colorIndexStart.clear();
        for (const auto& t : list.transparent)
        {
            billboardStart.push_back(billboardScratch.size());
            billboardScratch.insert(billboardScratch.end(), t.billboards.begin(), t.billboards.end());
            colorStart.push_back(colorScratch.size());
            colorIndexStart.push_back(colorIndexScratch.size());
            colorScratch.insert(colorScratch.end(), t.vertices.begin(), t.vertices.end());
            colorIndexScratch.insert(colorIndexScratch.end(), t.indices.begin(), t.indices.end());
        }
        if (!billboardScratch.empty())
            billboards.Upload(billboardScratch.data(), billboardScratch.size() * sizeof(BillboardInstance));
        if (!colorScratch.empty())
        {
            colors.Upload(colorScratch.data(), colorScratch.size() * sizeof(ColorVertex));
            colorIndices.Upload(colorIndexScratch.data(), colorIndexScratch.size() * sizeof(std::uint32_t));
        }

        // Opaque meshes. Triangles are wound so cross(b - a, c - a) points out; seen through a
        // left-handed camera that makes front faces clockwise on screen.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        // A tucked outline sinks three of its widths: enough to lose against a neighbour's face even
        // where that face slants away from the camera.
        const float tuckDepth =
            3.0f * 2.0f / (std::max(list.projection.m[1][1], 1e-3f) * static_cast<float>(list.ViewHeight()));
        auto meshPass = [&](const Program& program, bool outlinesOnly)
        {
            // Fills without a pattern take the plain toon program.
            const Program* current = outlinesOnly ? &program : &toonPlain;
            UseCamera(*current, list);
            auto tuck = [&](bool tucked)
            {
                if (current->tuck >= 0)
                    glUniform1f(current->tuck, tucked ? tuckDepth : 0.0f);
            };
            auto use = [&](const Program& p)
            {
                if (current != &p)
                    UseCamera(p, list);
                current = &p;
            };
            for (std::size_t i = 0; i < list.instanced.size(); ++i)
            {
                const auto& b = list.instanced[i];
                if (b.instances.empty() || (outlinesOnly && !b.outline))
                    continue;
                if (!outlinesOnly)
                    use(std::any_of(b.instances.begin(), b.instances.end(),
                                    [](const MeshInstance& m) { return m.pattern.params[0] != 0; })
                            ? program
                            : toonPlain);
                tuck(b.tuckOutline);
                const GpuMesh& g = MeshOf(*b.mesh);
                DisableAll();
                glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
                ToonVertexAttributes(false, 0);
                glBindBuffer(GL_ARRAY_BUFFER, instances.id);
                ToonInstanceAttributes(instanceOffsets[i]);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
                glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(b.instances.size()));
                ++calls;
            }
            for (std::size_t i = 0; i < list.merged.size(); ++i)
            {
                const auto& b = list.merged[i];
                if (b.indices.empty() || (outlinesOnly && !b.outline))
                    continue;
                if (!outlinesOnly)
                    use(toonPlain); // merged shapes carry no pattern
                tuck(b.tuckOutline);
                DisableAll();
                glBindBuffer(GL_ARRAY_BUFFER, merged.id);
                // Indices count from the batch's first vertex, where its attribute pointers start.
                ToonVertexAttributes(true, mergedOffsets[i]);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndices.id);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT,
                               Offset(mergedIndexOffsets[i]));
                ++calls;
            }
        };
        meshPass(toon, false);
        // Outlines: the shapes' back faces pushed out, drawn after the fills so most of their pixels
        // fail the depth test before shading.
        glCullFace(GL_FRONT);
        meshPass(outline, true);
        glCullFace(GL_BACK);
        DisableAll();
        drawSky();

        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);

        auto billboardBatch = [&](std::size_t first, std::size_t count, const Texture* tex)
        {
            glBindBuffer(GL_ARRAY_BUFFER, billboards.id);
            constexpr GLsizei stride = sizeof(BillboardInstance);
            const std::size_t base = first * sizeof(BillboardInstance);
            const std::size_t offsets[6] = {
                offsetof(BillboardInstance, center), offsetof(BillboardInstance, axisX),
                offsetof(BillboardInstance, axisY),  offsetof(BillboardInstance, color),
                offsetof(BillboardInstance, extra),  offsetof(BillboardInstance, params)};
            for (GLuint i = 0; i < 6; ++i)
            {
                glEnableVertexAttribArray(i);
                if (i == 3)
                    glVertexAttribPointer(i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(base + offsets[i]));
                else
                    glVertexAttribPointer(i, i < 3 ? 3 : 4, GL_FLOAT, GL_FALSE, stride,
                                          Offset(base + offsets[i]));
                glVertexAttribDivisor(i, 1);
            }
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureOf(tex));
            glUniform1f(billboard.alphaTex, AlphaOnly(tex) ? 1.0f : 0.0f);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
            ++calls;
            DisableAll();
        };

        // Blob shadows lie on the ground: pulled towards the camera in depth so they never flicker
        // against it.
        if (!list.shadows.empty())
        {
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // billboards are premultiplied
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-2.0f, -4.0f);
            UseCamera(billboard, list);
            billboardBatch(0, list.shadows.size(), nullptr);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }

        for (std::size_t n = 0; n < list.transparent.size(); ++n)
        {
            const TransparentBatch& t = list.transparent[n];
            if (t.kind == TransparentBatch::Kind::Billboards)
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else if (t.blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            if (t.kind == TransparentBatch::Kind::Billboards)
            {
                if (t.billboards.empty())
                    continue;
                UseCamera(billboard, list);
                billboardBatch(billboardStart[n], t.billboards.size(), t.texture.get());
            }
            else
            {
                if (t.indices.empty())
                    continue;
                UseCamera(color, list);
                glBindBuffer(GL_ARRAY_BUFFER, colors.id);
                const std::size_t base = colorStart[n] * sizeof(ColorVertex);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                                      Offset(base + offsetof(ColorVertex, position)));
                glEnableVertexAttribArray(1);
                glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex),
                                      Offset(base + offsetof(ColorVertex, color)));
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, colorIndices.id);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(t.indices.size()), GL_UNSIGNED_INT,
                               Offset(colorIndexStart[n] * sizeof(std::uint32_t)));
                ++calls;
                DisableAll();
            }
        }

        // World text over the transparent things, one call per atlas page.
        textScratch.clear();
        textIndexScratch.clear();
        textStart.clear();
        textIndexStart.clear();
        for (const auto& t : list.text)
        {
            textStart.push_back(textScratch.size());
            textIndexStart.push_back(textIndexScratch.size());
            textScratch.insert(textScratch.end(), t.vertices.begin(), t.vertices.end());
            textIndexScratch.insert(textIndexScratch.end(), t.indices.begin(), t.indices.end());
        }
        if (!textIndexScratch.empty())
        {
            textVertices.Upload(textScratch.data(), textScratch.size() * sizeof(TextVertex));
            textIndices.Upload(textIndexScratch.data(), textIndexScratch.size() * sizeof(std::uint32_t));
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            UseCamera(text, list);
            for (std::size_t n = 0; n < list.text.size(); ++n)
            {
                const TextBatch& t = list.text[n];
                if (t.indices.empty())
                    continue;
                glUniform4f(text.field, t.fieldPerTexel, 0, 0, 0);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, TextureOf(t.texture.get()));
                glUniform1f(text.alphaTex, AlphaOnly(t.texture.get()) ? 1.0f : 0.0f);
                glBindBuffer(GL_ARRAY_BUFFER, textVertices.id);
                constexpr GLsizei stride = sizeof(TextVertex);
                const std::size_t base = textStart[n] * sizeof(TextVertex);
                glEnableVertexAttribArray(0);
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + offsetof(TextVertex, position)));
                glEnableVertexAttribArray(1);
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + offsetof(TextVertex, uv)));
                glEnableVertexAttribArray(2);
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      Offset(base + offsetof(TextVertex, color)));
                glEnableVertexAttribArray(3);
                glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      Offset(base + offsetof(TextVertex, outline)));
                glEnableVertexAttribArray(4);
                glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                                      Offset(base + offsetof(TextVertex, outlineEdge)));
                // Indices count from the batch's first vertex, where its attribute pointers start.
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIndices.id);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(t.indices.size()), GL_UNSIGNED_INT,
                               Offset(textIndexStart[n] * sizeof(std::uint32_t)));
                ++calls;
                DisableAll();
            }
        }
    }

    if (scaled)
        CompositeView(list);

    // The canvas, in order, over everything.
    if (!list.ui.commands.empty())
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        UseCamera(ui, list);
        uiVertices.Upload(list.ui.vertices.data(), list.ui.vertices.size() * sizeof(UiDrawList::Vertex));
        constexpr GLsizei stride = sizeof(UiDrawList::Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiDrawList::Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiDrawList::Vertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              Offset(offsetof(UiDrawList::Vertex, rgba)));
        uiIndices.Upload(list.ui.indices.data(), list.ui.indices.size() * sizeof(std::uint32_t));
        for (const auto& c : list.ui.commands)
        {
            if (c.indexCount == 0)
                continue;
            if (c.clip.w > 0)
            {
                glEnable(GL_SCISSOR_TEST);
                glScissor(c.clip.x, c.clip.y, c.clip.w, std::max(c.clip.h, 0));
            }
            else
                glDisable(GL_SCISSOR_TEST);
            glUniform4f(ui.field, c.mode.distanceField ? 1.0f : 0.0f, std::max(c.mode.smoothing, 1e-4f),
                        c.mode.outlineEdge, c.mode.silhouette ? 1.0f : 0.0f);
            glUniform4f(ui.outlineColor, c.mode.outlineColor.r, c.mode.outlineColor.g, c.mode.outlineColor.b,
                        c.mode.outlineColor.a);
            GLuint tex = TextureOf(c.texture.get());
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1f(ui.alphaTex, AlphaOnly(c.texture.get()) ? 1.0f : 0.0f);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           Offset(c.firstIndex * sizeof(std::uint32_t)));
            ++calls;
        }
        glDisable(GL_SCISSOR_TEST);
        DisableAll();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (++frames % 120 == 0)
        Purge();
}

int GlRenderBackend::Execute(const DrawList& list)
{
    if (!state->ready)
        return 0;
    state->Draw(list);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        // Reported once per kind of error, not every frame.
        static GLenum reported = GL_NO_ERROR;
        if (e != reported)
            Log::Error(Str("OpenGL error ", e, " while drawing a frame"));
        reported = e;
    }
    return state->calls;
}

void GlRenderBackend::Clear(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlRenderBackend::Capture(const DrawList& list, Image& out, std::string& error)
{
    if (!state->ready)
    {
        error = "the renderer is not set up";
        return false;
    }
    state->Draw(list);
    out = Image(list.width, list.height);
    std::vector<std::uint8_t> rows(out.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, list.width, list.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        error = Str("reading the frame back failed (OpenGL error ", e, ")");
        return false;
    }
    // OpenGL reads bottom row first; pictures are stored top row first. The window has no meaningful alpha.
    const std::size_t stride = static_cast<std::size_t>(list.width) * 4;
    for (int y = 0; y < list.height; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(list.height - 1 - y) * stride, stride);
    for (std::size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;
    return true;
}

} // namespace swirl
