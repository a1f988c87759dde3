#include "platform/render/GlRenderBackend.h"

#include "platform/core/Log.h"
#include "platform/render/ShaderTexts.h"
#include "platform/window/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace swirl
{

namespace
{

struct Program
{
    GLuint id = 0;
    GLint viewProj = -1, viewport = -1, light = -1, camPos = -1, fogColor = -1, fog = -1, top = -1,
          bottom = -1, lightColor = -1, ambient = -1, tex = -1, alphaTex = -1, field = -1, outlineColor = -1,
          tuck = -1, weight = -1, partBase = -1;
};

// The table of joined parts: each part's record is five RGBA32UI texels, so many to a row.
constexpr int PARTS_PER_ROW = 200;
constexpr int TEXELS_PER_PART = 5;
constexpr GLenum PART_TABLE_UNIT = GL_TEXTURE4;
static_assert(sizeof(MergedPart) == TEXELS_PER_PART * 16, "a part's record fills its texels exactly");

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

// A vertex buffer refilled every frame. It is three buffers taken in turn, each sized once (grown only
// when a frame needs more) and written in place: orphaning one buffer every frame makes a software
// driver allocate and fault in megabytes of fresh memory per frame, and writing into the buffer the
// frame before still draws from makes it wait; by the third frame on, the driver is done with it.
struct StreamBuffer
{
    static constexpr int RING = 3;
    GLenum target = GL_ARRAY_BUFFER;
    /// The buffer of the frame being drawn.
    GLuint id = 0;
    GLuint ids[RING] = {};
    std::size_t capacities[RING] = {};
    int current = 0;

    void Create()
    {
        glGenBuffers(RING, ids);
        id = ids[current];
    }
    void Destroy()
    {
        glDeleteBuffers(RING, ids);
        id = 0;
    }
    /// Moves on to the next buffer of the ring, bound and able to hold `bytes`; what it held is undefined.
    void Begin(std::size_t bytes)
    {
        current = (current + 1) % RING;
        id = ids[current];
        glBindBuffer(target, id);
        std::size_t& capacity = capacities[current];
        if (bytes > capacity)
        {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
    }
    /// Writes into the buffer Begin chose (still bound), at a byte offset.
    void Write(std::size_t offset, const void* data, std::size_t bytes) const
    {
        if (bytes > 0)
            glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    }
    void Upload(const void* data, std::size_t bytes)
    {
        Begin(bytes);
        Write(0, data, bytes);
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
    Program toon, toonPlain, outline, sky, billboard, color, ui, text, composite, count;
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
    // The picture under a canvas cover, at the window's size, kept while the cover stands still.
    ViewTarget still;
    bool stillHeld = false;
    /// Where a frame's picture goes: the window, the counting target, or the kept picture being taken.
    GLuint frameTarget = 0;
    int windowSamples = 0;
    // Where a frame is drawn again to count its fragments: colour, and depth with a stencil that every
    // written fragment increments.
    struct CountTarget
    {
        int width = 0, height = 0;
        GLuint fbo = 0, color = 0, depthStencil = 0;
    } counter;
    /// Set while a frame is drawn to be counted: the tallies each pass adds to.
    FragmentCounts* counting = nullptr;
    /// Which of its figures: the fragments written, or every one rasterised.
    FragmentCounts::Passes FragmentCounts::*countInto = &FragmentCounts::shaded;
    /// What a fragment that fails the depth test does to the count: kept out (GL_KEEP) or counted (GL_INCR).
    GLenum countDepthFail = GL_KEEP;
    std::vector<std::uint8_t> countPixels;
    StreamBuffer instances, merged, mergedIndices{GL_ELEMENT_ARRAY_BUFFER}, billboards, colors,
        colorIndices{GL_ELEMENT_ARRAY_BUFFER}, uiVertices, uiIndices{GL_ELEMENT_ARRAY_BUFFER}, textVertices,
        textIndices{GL_ELEMENT_ARRAY_BUFFER};
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    std::uint64_t frames = 0;
    int calls = 0;
    // Where each batch's data starts in the frame's buffers; kept from frame to frame (no allocation once
    // warm).
    std::vector<std::size_t> instanceOffsets, mergedOffsets, mergedIndexOffsets, billboardStart, colorStart,
        colorIndexStart, textStart, textIndexStart;
    std::vector<MergedPart> partScratch;
    /// Where each merged batch's parts start in the table.
    std::vector<int> mergedPartBase;
    /// The tables of parts, taken in turn like the stream buffers (the one in use this frame first).
    GLuint partTables[StreamBuffer::RING] = {};
    int partTableRows[StreamBuffer::RING] = {};
    int partTableTurn = 0;
    GLuint partTable = 0;
    std::vector<TextVertex> textScratch;
    std::vector<std::uint32_t> textIndexScratch;

    /// Builds a program from two embedded stage texts; false with the compiler's message on failure.
    bool Compile(Program& p, const char* name, const char* vs, const char* fs, std::string& error);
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
    /// One frame: the 3D passes in order (opaque fills and outlines, sky, shadows, transparent things,
    /// world text), the stretch of a smaller view, then the canvas; under a still canvas cover, the kept
    /// picture and the canvas over the cover.
    void Draw(const DrawList& list);
    /// The 3D passes and the stretch of a smaller view, into the frame target.
    void DrawWorld(const DrawList& list);
    /// Binds and clears where the 3D view is drawn; true when that is the off-screen target of a smaller
    /// view.
    bool BeginView(const DrawList& list);
    /// The sky gradient over every pixel still at the far plane.
    void DrawSky(const DrawList& list);
    /// Uploads the frame's instances and merged shapes, noting where each batch starts.
    void UploadMeshStreams(const DrawList& list);
    /// Puts the frame's part records into the table the merged shapes read their placement from.
    void UploadPartTable();
    /// Uploads the frame's shadows, billboards and coloured triangles, noting where each batch starts.
    void UploadTransparentStreams(const DrawList& list);
    /// Opaque shapes: their fills, then their outlines.
    void DrawOpaque(const DrawList& list);
    /// Every mesh batch once, as fills (`program` for patterned ones) or as outlines.
    void DrawMeshPass(const DrawList& list, const Program& program, bool outlinesOnly, float tuckDepth);
    /// One instanced mesh batch with the current program.
    void DrawInstancedBatch(const InstancedBatch& batch, std::size_t instanceOffset);
    /// One batch of shapes merged into world space with the current program.
    void DrawMergedBatch(const MergedBatch& batch, std::size_t vertexOffset, std::size_t indexOffset);
    /// Blob shadows on the ground; also sets the blending and depth state of the passes that follow.
    void DrawShadows(const DrawList& list);
    /// Billboards from the frame's billboard buffer, with the billboard program in use.
    void DrawBillboards(std::size_t first, std::size_t count, const Texture* texture);
    /// Particles, sprites and trails, back to front.
    void DrawTransparent(const DrawList& list);
    /// One batch of coloured triangles (trails) with the trail program in use.
    void DrawColorBatch(const TransparentBatch& batch, std::size_t firstVertex, std::size_t firstIndex);
    /// Labels standing in the world, uploaded and drawn page by page.
    void DrawWorldText(const DrawList& list);
    /// One atlas page of world text with the text program in use.
    void DrawTextBatch(const TextBatch& batch, std::size_t firstVertex, std::size_t firstIndex);
    /// The interface, in window pixels, over everything: its commands from `first` to before `end`.
    void DrawCanvas(const DrawList& list, std::size_t first, std::size_t end);
    /// One canvas command: its clip, its text mode and texture, its triangles.
    void DrawCanvasCommand(const UiDrawList::Command& command);
    /// Binds (making or remaking it at that size) an off-screen colour texture with depth, multisampled
    /// like the window; false when it can't be made.
    bool BindViewTarget(ViewTarget& target, int width, int height, const char* what);
    void FreeViewTarget(ViewTarget& target);
    void CompositeView(const DrawList& list);
    /// A window-sized picture over the whole frame target, replacing what was there.
    void DrawPicture(const DrawList& list, GLuint texture);
    /// The 3D view and the canvas up to its cover into the kept picture (multisampled targets resolved);
    /// false when there is no off-screen target for it.
    bool TakeCoverPicture(const DrawList& list);
    /// The kept picture over the whole frame target, in place of everything under the cover.
    void DrawCoverPicture(const DrawList& list);
    bool BindCountTarget(int width, int height);
    void FreeCountTarget();
    /// While counting: adds the fragments drawn since the last tally to `pass` and starts the next tally;
    /// the GL state of the pass under way is left as it was. Nothing when not counting.
    void Tally(std::int64_t FragmentCounts::Passes::*pass);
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
        b->Destroy();
    for (Program* p : {&state->toon, &state->outline, &state->sky, &state->billboard, &state->color,
                       &state->ui, &state->text, &state->composite, &state->toonPlain, &state->count})
        glDeleteProgram(p->id);
    glDeleteTextures(1, &state->white);
    glDeleteTextures(StreamBuffer::RING, state->partTables);
    state->FreeViewTarget(state->view);
    state->FreeViewTarget(state->still);
    state->FreeCountTarget();
    glDeleteVertexArrays(1, &state->vao);
}

bool GlRenderBackend::State::Compile(Program& p, const char* name, const char* vs, const char* fs,
                                     std::string& error)
{
    // The shader files serve OpenGL ES 3.0 and desktop 3.3 alike; the version line is put in front here.
    const char* header =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    auto stage = [&](GLenum type, const char* text) -> GLuint
    {
        const char* sources[] = {header, text};
        GLuint s = glCreateShader(type);
        glShaderSource(s, 2, sources, nullptr);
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
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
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
    p.weight = glGetUniformLocation(p.id, "uWeight");
    p.partBase = glGetUniformLocation(p.id, "uPartBase");
    if (GLint parts = glGetUniformLocation(p.id, "uParts"); parts >= 0)
    {
        glUseProgram(p.id);
        glUniform1i(parts, static_cast<GLint>(PART_TABLE_UNIT - GL_TEXTURE0));
        glUseProgram(0);
    }
    return true;
}

bool GlRenderBackend::Initialize(std::string& error)
{
    State& s = *state;
    if (!s.Compile(s.toon, "toon", shaders::TOON_VERT, shaders::TOON_FRAG, error) ||
        !s.Compile(s.toonPlain, "plain toon", shaders::TOON_VERT, shaders::TOON_PLAIN_FRAG, error) ||
        !s.Compile(s.outline, "outline", shaders::OUTLINE_VERT, shaders::OUTLINE_FRAG, error) ||
        !s.Compile(s.sky, "sky", shaders::SKY_VERT, shaders::SKY_FRAG, error) ||
        !s.Compile(s.billboard, "billboard", shaders::BILLBOARD_VERT, shaders::BILLBOARD_FRAG, error) ||
        !s.Compile(s.color, "trail", shaders::TRAIL_VERT, shaders::TRAIL_FRAG, error) ||
        !s.Compile(s.ui, "canvas", shaders::CANVAS_VERT, shaders::CANVAS_FRAG, error) ||
        !s.Compile(s.text, "world text", shaders::WORLD_TEXT_VERT, shaders::WORLD_TEXT_FRAG, error) ||
        !s.Compile(s.composite, "view composite", shaders::COMPOSITE_VERT, shaders::COMPOSITE_FRAG, error) ||
        !s.Compile(s.count, "fragment count", shaders::COUNT_VERT, shaders::COUNT_FRAG, error))
        return false;
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    for (StreamBuffer* b : {&s.instances, &s.merged, &s.mergedIndices, &s.billboards, &s.colors,
                            &s.colorIndices, &s.uiVertices, &s.uiIndices, &s.textVertices, &s.textIndices})
        b->Create();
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
        // Placement and colours come from the table of parts, by each vertex's part number.
        constexpr GLsizei stride = sizeof(MergedVertex);
        for (GLuint i = 0; i < 3; ++i)
        {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, stride, Offset(byteOffset + i * 12));
        }
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + offsetof(MergedVertex, part)));
        // Unpatterned: marks are drawn on instances only.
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

bool GlRenderBackend::State::BindViewTarget(ViewTarget& view, int width, int height, const char* what)
{
    if (view.fbo && (view.width != width || view.height != height))
        FreeViewTarget(view);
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
            // Drawn straight into the window instead; said once.
            static bool reported = false;
            if (!reported)
                Log::Warning(Str(what, " can't be drawn at ", width, "x", height,
                                 " off screen; it is drawn straight into the window"));
            reported = true;
            FreeViewTarget(view);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? view.msaaFbo : view.fbo);
    return true;
}

void GlRenderBackend::State::FreeViewTarget(ViewTarget& view)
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
    if (view.msaaFbo && !counting)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, view.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, view.fbo);
        glBlitFramebuffer(0, 0, view.width, view.height, 0, 0, view.width, view.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    DrawPicture(list, view.color);
}

void GlRenderBackend::State::DrawPicture(const DrawList& list, GLuint texture)
{
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    DisableAll();
    glUseProgram(composite.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(composite.tex, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++calls;
}

bool GlRenderBackend::State::TakeCoverPicture(const DrawList& list)
{
    stillHeld = false;
    if (!BindViewTarget(still, list.width, list.height, "the picture under the cover"))
        return false;
    frameTarget = still.msaaFbo ? still.msaaFbo : still.fbo;
    DrawWorld(list);
    DrawCanvas(list, 0, list.ui.cover.commands);
    if (still.msaaFbo)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, still.fbo);
        glBlitFramebuffer(0, 0, still.width, still.height, 0, 0, still.width, still.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    frameTarget = 0;
    stillHeld = true;
    return true;
}

void GlRenderBackend::State::DrawCoverPicture(const DrawList& list)
{
    if (counting)
    {
        // It is the frame's first pass, so the tally starts from a cleared stencil here.
        glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    DrawPicture(list, still.color);
}

bool GlRenderBackend::State::BindCountTarget(int width, int height)
{
    if (counter.fbo && (counter.width != width || counter.height != height))
        FreeCountTarget();
    if (!counter.fbo)
    {
        counter.width = width;
        counter.height = height;
        glGenFramebuffers(1, &counter.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, counter.fbo);
        glGenRenderbuffers(1, &counter.color);
        glBindRenderbuffer(GL_RENDERBUFFER, counter.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, counter.color);
        glGenRenderbuffers(1, &counter.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, counter.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  counter.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            FreeCountTarget();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, counter.fbo);
    return true;
}

void GlRenderBackend::State::FreeCountTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (counter.fbo)
        glDeleteFramebuffers(1, &counter.fbo);
    for (GLuint* rb : {&counter.color, &counter.depthStencil})
        if (*rb)
            glDeleteRenderbuffers(1, rb);
    counter = CountTarget{};
}

void GlRenderBackend::State::Tally(std::int64_t FragmentCounts::Passes::*pass)
{
    if (!counting)
        return;
    // The pass may go on after this (the transparent things draw in the state the shadows set), so what
    // the tally changes is put back.
    GLint viewport[4], program = 0, srcRgb = 0, dstRgb = 0, srcAlpha = 0, dstAlpha = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
    const GLenum switches[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};
    GLboolean on[4];
    for (int i = 0; i < 4; ++i)
        on[i] = glIsEnabled(switches[i]);

    // The stencil holds each pixel's fragments since the last tally. It is turned into the red channel
    // one bit at a time (a full-screen triangle adding that bit's weight wherever the bit is set), so the
    // colour read back is the count.
    glViewport(0, 0, counter.width, counter.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(count.id);
    DisableAll();
    for (GLuint bit = 0; bit < 8; ++bit)
    {
        glStencilFunc(GL_EQUAL, static_cast<GLint>(1u << bit), 1u << bit);
        glUniform1f(count.weight, static_cast<float>(1u << bit) / 255.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    countPixels.resize(static_cast<std::size_t>(counter.width) * static_cast<std::size_t>(counter.height) *
                       4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, counter.width, counter.height, GL_RGBA, GL_UNSIGNED_BYTE, countPixels.data());
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < countPixels.size(); i += 4)
    {
        sum += countPixels[i];
        counting->saturated = counting->saturated || countPixels[i] == 255;
    }
    (counting->*countInto).*pass += sum;
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);

    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, countDepthFail, GL_INCR);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    for (int i = 0; i < 4; ++i)
        (on[i] ? glEnable : glDisable)(switches[i]);
    glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb),
                        static_cast<GLenum>(srcAlpha), static_cast<GLenum>(dstAlpha));
    glUseProgram(static_cast<GLuint>(program));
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
    if (p.lightColor >= 0)
        glUniform3f(p.lightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
    if (p.ambient >= 0)
        glUniform3f(p.ambient, list.ambientColor.r, list.ambientColor.g, list.ambientColor.b);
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
    frameTarget = counting ? counter.fbo : 0;
    // Under a still cover the kept picture stands in for the world and the canvas up to the cover. A frame
    // drawn again (counted, or read back for a screenshot) shows the kept picture as the window did, and
    // counting never takes one.
    const std::size_t canvasEnd = list.ui.commands.size();
    std::size_t canvasFrom = 0;
    const bool stillFits = stillHeld && still.width == list.width && still.height == list.height;
    if (list.coverPicture == CoverPicture::None && still.fbo && !counting)
    {
        FreeViewTarget(still); // the cover is gone: its picture's memory goes with it
        stillHeld = false;
    }
    if (list.coverPicture == CoverPicture::Reuse && stillFits)
        canvasFrom = list.ui.cover.commands;
    else if (list.coverPicture != CoverPicture::None && !counting && TakeCoverPicture(list))
        canvasFrom = list.ui.cover.commands;
    if (canvasFrom > 0)
    {
        DrawCoverPicture(list);
        Tally(&FragmentCounts::Passes::still);
    }
    else
        DrawWorld(list);
    DrawCanvas(list, canvasFrom, canvasEnd);
    Tally(&FragmentCounts::Passes::canvas);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (!counting && ++frames % 120 == 0)
        Purge();
}

void GlRenderBackend::State::DrawWorld(const DrawList& list)
{
    const bool scaled = BeginView(list);
    if (!list.hasCamera)
    {
        DrawSky(list);
        Tally(&FragmentCounts::Passes::sky);
    }
    else
    {
        UploadMeshStreams(list);
        UploadTransparentStreams(list);
        DrawOpaque(list);
        DrawSky(list);
        Tally(&FragmentCounts::Passes::sky);
        DrawShadows(list);
        Tally(&FragmentCounts::Passes::shadows);
        DrawTransparent(list);
        Tally(&FragmentCounts::Passes::transparent);
        DrawWorldText(list);
        Tally(&FragmentCounts::Passes::text);
    }
    if (scaled)
    {
        CompositeView(list);
        Tally(&FragmentCounts::Passes::stretch);
    }
}

bool GlRenderBackend::State::BeginView(const DrawList& list)
{
    // A view smaller than the window is drawn off screen and stretched over it before the canvas. Counted,
    // it is drawn into a corner of the counting target, as big as it is drawn for the window.
    bool scaled = false;
    if (counting)
    {
        scaled = list.ViewIsScaled() && view.fbo != 0;
        glBindFramebuffer(GL_FRAMEBUFFER, counter.fbo);
    }
    else
    {
        scaled =
            list.ViewIsScaled() && BindViewTarget(view, list.ViewWidth(), list.ViewHeight(), "the 3D view");
        if (!scaled)
            glBindFramebuffer(GL_FRAMEBUFFER, frameTarget);
    }
    glViewport(0, 0, scaled ? list.ViewWidth() : list.width, scaled ? list.ViewHeight() : list.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(list.skyBottom.r, list.skyBottom.g, list.skyBottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (counting ? GL_STENCIL_BUFFER_BIT : 0));
    DisableAll();
    return scaled;
}

void GlRenderBackend::State::DrawSky(const DrawList& list)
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
}

void GlRenderBackend::State::UploadMeshStreams(const DrawList& list)
{
    // Everything the frame streams goes up first, each batch written straight into its place in the
    // frame's buffer.
    instanceOffsets.clear();
    std::size_t instanceCount = 0;
    for (const auto& b : list.instanced)
    {
        instanceOffsets.push_back(instanceCount * sizeof(MeshInstance));
        instanceCount += b.instances.size();
    }
    if (instanceCount > 0)
    {
        instances.Begin(instanceCount * sizeof(MeshInstance));
        for (std::size_t i = 0; i < list.instanced.size(); ++i)
            instances.Write(instanceOffsets[i], list.instanced[i].instances.data(),
                            list.instanced[i].instances.size() * sizeof(MeshInstance));
    }

    mergedOffsets.clear();
    mergedIndexOffsets.clear();
    mergedPartBase.clear();
    partScratch.clear();
    std::size_t vertexBytes = 0, indexBytes = 0;
    for (const auto& b : list.merged)
    {
        mergedOffsets.push_back(vertexBytes);
        mergedIndexOffsets.push_back(indexBytes);
        mergedPartBase.push_back(static_cast<int>(partScratch.size()));
        vertexBytes += b.vertices.size() * sizeof(MergedVertex);
        indexBytes += b.indices.size() * sizeof(std::uint32_t);
        partScratch.insert(partScratch.end(), b.parts.begin(), b.parts.end());
    }
    if (vertexBytes > 0)
    {
        merged.Begin(vertexBytes);
        for (std::size_t i = 0; i < list.merged.size(); ++i)
            merged.Write(mergedOffsets[i], list.merged[i].vertices.data(),
                         list.merged[i].vertices.size() * sizeof(MergedVertex));
        mergedIndices.Begin(indexBytes);
        for (std::size_t i = 0; i < list.merged.size(); ++i)
            mergedIndices.Write(mergedIndexOffsets[i], list.merged[i].indices.data(),
                                list.merged[i].indices.size() * sizeof(std::uint32_t));
        UploadPartTable();
    }
}

void GlRenderBackend::State::UploadPartTable()
{
    // Whole rows go up; the tail of the last one is padding no vertex names.
    const int rows = static_cast<int>((partScratch.size() + PARTS_PER_ROW - 1) / PARTS_PER_ROW);
    partScratch.resize(static_cast<std::size_t>(rows) * PARTS_PER_ROW);
    glActiveTexture(PART_TABLE_UNIT);
    partTableTurn = (partTableTurn + 1) % StreamBuffer::RING;
    GLuint& table = partTables[partTableTurn];
    int& tableRows = partTableRows[partTableTurn];
    if (!table)
        glGenTextures(1, &table);
    partTable = table;
    glBindTexture(GL_TEXTURE_2D, partTable);
    if (rows > tableRows)
    {
        tableRows = std::max(rows, tableRows * 2);
        // Integer textures are only complete unfiltered and without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32UI, PARTS_PER_ROW * TEXELS_PER_PART, tableRows, 0,
                     GL_RGBA_INTEGER, GL_UNSIGNED_INT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PARTS_PER_ROW * TEXELS_PER_PART, rows, GL_RGBA_INTEGER,
                    GL_UNSIGNED_INT, partScratch.data());
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::State::UploadTransparentStreams(const DrawList& list)
{
    // The shadows first, then each batch's billboards; each batch's coloured triangles apart.
    billboardStart.clear();
    colorStart.clear();
    colorIndexStart.clear();
    std::size_t billboardCount = list.shadows.size(), colorCount = 0, indexCount = 0;
    for (const auto& t : list.transparent)
    {
        billboardStart.push_back(billboardCount);
        colorStart.push_back(colorCount);
        colorIndexStart.push_back(indexCount);
        billboardCount += t.billboards.size();
        colorCount += t.vertices.size();
        indexCount += t.indices.size();
    }
    if (billboardCount > 0)
    {
        billboards.Begin(billboardCount * sizeof(BillboardInstance));
        billboards.Write(0, list.shadows.data(), list.shadows.size() * sizeof(BillboardInstance));
        for (std::size_t n = 0; n < list.transparent.size(); ++n)
            billboards.Write(billboardStart[n] * sizeof(BillboardInstance),
                             list.transparent[n].billboards.data(),
                             list.transparent[n].billboards.size() * sizeof(BillboardInstance));
    }
    if (colorCount > 0)
    {
        colors.Begin(colorCount * sizeof(ColorVertex));
        for (std::size_t n = 0; n < list.transparent.size(); ++n)
            colors.Write(colorStart[n] * sizeof(ColorVertex), list.transparent[n].vertices.data(),
                         list.transparent[n].vertices.size() * sizeof(ColorVertex));
        colorIndices.Begin(indexCount * sizeof(std::uint32_t));
        for (std::size_t n = 0; n < list.transparent.size(); ++n)
            colorIndices.Write(colorIndexStart[n] * sizeof(std::uint32_t), list.transparent[n].indices.data(),
                               list.transparent[n].indices.size() * sizeof(std::uint32_t));
    }
}

void GlRenderBackend::State::DrawOpaque(const DrawList& list)
{
    // Triangles are wound so cross(b - a, c - a) points out; seen through a left-handed camera that makes
    // front faces clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // A tucked outline sinks three of its widths: enough to lose against a neighbour's face even where
    // that face slants away from the camera.
    const float tuckDepth =
        3.0f * 2.0f / (std::max(list.projection.m[1][1], 1e-3f) * static_cast<float>(list.ViewHeight()));
    DrawMeshPass(list, toon, false, tuckDepth);
    Tally(&FragmentCounts::Passes::fills);
    // Outlines: the shapes' back faces pushed out, drawn after the fills so most of their pixels fail the
    // depth test before shading.
    glCullFace(GL_FRONT);
    DrawMeshPass(list, outline, true, tuckDepth);
    Tally(&FragmentCounts::Passes::outlines);
    glCullFace(GL_BACK);
    DisableAll();
}

void GlRenderBackend::State::DrawMeshPass(const DrawList& list, const Program& program, bool outlinesOnly,
                                          float tuckDepth)
{
    // Fills without a pattern take the plain toon program.
    const Program* current = outlinesOnly ? &program : &toonPlain;
    UseCamera(*current, list);
    auto use = [&](const Program& p, bool tucked)
    {
        if (current != &p)
            UseCamera(p, list);
        current = &p;
        if (current->tuck >= 0)
            glUniform1f(current->tuck, tucked ? tuckDepth : 0.0f);
    };
    for (std::size_t i = 0; i < list.instanced.size(); ++i)
    {
        const auto& b = list.instanced[i];
        if (b.instances.empty() || (outlinesOnly && !b.outline))
            continue;
        const bool patterned =
            !outlinesOnly && std::any_of(b.instances.begin(), b.instances.end(),
                                         [](const MeshInstance& m) { return m.pattern.params[0] != 0; });
        use(outlinesOnly || patterned ? program : toonPlain, b.tuckOutline);
        if (current->partBase >= 0)
            glUniform1i(current->partBase, -1);
        DrawInstancedBatch(b, instanceOffsets[i]);
    }
    for (std::size_t i = 0; i < list.merged.size(); ++i)
    {
        const auto& b = list.merged[i];
        if (b.indices.empty() || (outlinesOnly && !b.outline))
            continue;
        use(outlinesOnly ? program : toonPlain, b.tuckOutline); // merged shapes carry no pattern
        if (current->partBase >= 0)
            glUniform1i(current->partBase, mergedPartBase[i]);
        glActiveTexture(PART_TABLE_UNIT);
        glBindTexture(GL_TEXTURE_2D, partTable);
        glActiveTexture(GL_TEXTURE0);
        DrawMergedBatch(b, mergedOffsets[i], mergedIndexOffsets[i]);
    }
}

void GlRenderBackend::State::DrawInstancedBatch(const InstancedBatch& batch, std::size_t instanceOffset)
{
    const GpuMesh& g = MeshOf(*batch.mesh);
    DisableAll();
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    ToonVertexAttributes(false, 0);
    glBindBuffer(GL_ARRAY_BUFFER, instances.id);
    ToonInstanceAttributes(instanceOffset);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++calls;
}

void GlRenderBackend::State::DrawMergedBatch(const MergedBatch& batch, std::size_t vertexOffset,
                                             std::size_t indexOffset)
{
    DisableAll();
    glBindBuffer(GL_ARRAY_BUFFER, merged.id);
    // Indices count from the batch's first vertex, where its attribute pointers start.
    ToonVertexAttributes(true, vertexOffset);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIndices.id);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                   Offset(indexOffset));
    ++calls;
}

void GlRenderBackend::State::DrawBillboards(std::size_t first, std::size_t count, const Texture* texture)
{
    glBindBuffer(GL_ARRAY_BUFFER, billboards.id);
    constexpr GLsizei stride = sizeof(BillboardInstance);
    const std::size_t base = first * sizeof(BillboardInstance);
    const std::size_t offsets[6] = {offsetof(BillboardInstance, center), offsetof(BillboardInstance, axisX),
                                    offsetof(BillboardInstance, axisY),  offsetof(BillboardInstance, color),
                                    offsetof(BillboardInstance, extra),  offsetof(BillboardInstance, params)};
    for (GLuint i = 0; i < 6; ++i)
    {
        glEnableVertexAttribArray(i);
        if (i == 3)
            glVertexAttribPointer(i, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(base + offsets[i]));
        else
            glVertexAttribPointer(i, i < 3 ? 3 : 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsets[i]));
        glVertexAttribDivisor(i, 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(texture));
    glUniform1f(billboard.alphaTex, AlphaOnly(texture) ? 1.0f : 0.0f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++calls;
    DisableAll();
}

void GlRenderBackend::State::DrawShadows(const DrawList& list)
{
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    if (list.shadows.empty())
        return;
    // Blob shadows lie on the ground: pulled towards the camera in depth so they never flicker against it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // billboards are premultiplied
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    UseCamera(billboard, list);
    DrawBillboards(0, list.shadows.size(), nullptr);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderBackend::State::DrawTransparent(const DrawList& list)
{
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
            DrawBillboards(billboardStart[n], t.billboards.size(), t.texture.get());
        }
        else if (!t.indices.empty())
        {
            UseCamera(color, list);
            DrawColorBatch(t, colorStart[n], colorIndexStart[n]);
        }
    }
}

void GlRenderBackend::State::DrawColorBatch(const TransparentBatch& batch, std::size_t firstVertex,
                                            std::size_t firstIndex)
{
    glBindBuffer(GL_ARRAY_BUFFER, colors.id);
    const std::size_t base = firstVertex * sizeof(ColorVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          Offset(base + offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex),
                          Offset(base + offsetof(ColorVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, colorIndices.id);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                   Offset(firstIndex * sizeof(std::uint32_t)));
    ++calls;
    DisableAll();
}

void GlRenderBackend::State::DrawWorldText(const DrawList& list)
{
    // Over the transparent things, one call per atlas page.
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
    if (textIndexScratch.empty())
        return;
    textVertices.Upload(textScratch.data(), textScratch.size() * sizeof(TextVertex));
    textIndices.Upload(textIndexScratch.data(), textIndexScratch.size() * sizeof(std::uint32_t));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    UseCamera(text, list);
    for (std::size_t n = 0; n < list.text.size(); ++n)
        if (!list.text[n].indices.empty())
            DrawTextBatch(list.text[n], textStart[n], textIndexStart[n]);
}

void GlRenderBackend::State::DrawTextBatch(const TextBatch& batch, std::size_t firstVertex,
                                           std::size_t firstIndex)
{
    glUniform4f(text.field, batch.fieldPerTexel, 0, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureOf(batch.texture.get()));
    glUniform1f(text.alphaTex, AlphaOnly(batch.texture.get()) ? 1.0f : 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, textVertices.id);
    constexpr GLsizei stride = sizeof(TextVertex);
    const std::size_t base = firstVertex * sizeof(TextVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(base + offsetof(TextVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(base + offsetof(TextVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(TextVertex, outlineEdge)));
    // Indices count from the batch's first vertex, where its attribute pointers start.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIndices.id);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                   Offset(firstIndex * sizeof(std::uint32_t)));
    ++calls;
    DisableAll();
}

void GlRenderBackend::State::DrawCanvas(const DrawList& list, std::size_t first, std::size_t end)
{
    // In order, over everything.
    if (first >= end)
        return;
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
    for (std::size_t i = first; i < end; ++i)
        if (list.ui.commands[i].indexCount != 0)
            DrawCanvasCommand(list.ui.commands[i]);
    glDisable(GL_SCISSOR_TEST);
    DisableAll();
}

void GlRenderBackend::State::DrawCanvasCommand(const UiDrawList::Command& c)
{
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

bool GlRenderBackend::CountFragments(const DrawList& list, FragmentCounts& out, std::string& error)
{
    if (!state->ready)
    {
        error = "the renderer is not set up";
        return false;
    }
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i)
    {
    } // errors of earlier frames are the frame loop's, already reported
    if (!state->BindCountTarget(list.width, list.height))
    {
        error = Str("no off-screen target of ", list.width, "x", list.height, " to count fragments in");
        return false;
    }
    out = FragmentCounts{};
    out.pixels = static_cast<std::int64_t>(list.width) * list.height;
    // Every fragment that passes the depth test (or has none) and is not discarded adds one to its pixel;
    // drawn a second time, those the depth test rejects add one too.
    const int calls = state->calls;
    for (auto figures : {&FragmentCounts::shaded, &FragmentCounts::rasterised})
    {
        state->countInto = figures;
        state->countDepthFail = figures == &FragmentCounts::rasterised ? GL_INCR : GL_KEEP;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glStencilFunc(GL_ALWAYS, 0, 0xff);
        glStencilOp(GL_KEEP, state->countDepthFail, GL_INCR);
        state->counting = &out;
        state->Draw(list);
        state->counting = nullptr;
    }
    state->calls = calls;
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_STENCIL_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, list.width, list.height);
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
    {
        error = Str("counting the fragments failed (OpenGL error ", e, ")");
        return false;
    }
    return true;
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
