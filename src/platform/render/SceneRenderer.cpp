#include "platform/render/SceneRenderer.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayRequest.h"
#include "platform/render/GlyphTextures.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiOverlay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextStyle.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

namespace swirl
{

namespace
{

std::uint8_t Unit8(float v)
{
    // Rounds half away from zero as lround does, without the library call: a frame packs tens of
    // thousands of colours (every trail point, every particle). Not-a-number packs as 0.
    float r = v * 255.0f;
    if (!(r > 0.0f))
        return 0;
    if (r >= 255.0f)
        return 255;
    auto whole = static_cast<int>(r);
    return static_cast<std::uint8_t>(r - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

void Pack(Color c, std::uint8_t out[4])
{
    out[0] = Unit8(c.r);
    out[1] = Unit8(c.g);
    out[2] = Unit8(c.b);
    out[3] = Unit8(c.a);
}

// A shade colour that reads as the same paint in shadow: darker and a little cooler.
Color DefaultDim(Color base)
{
    return {base.r * 0.68f, base.g * 0.70f, base.b * 0.80f, base.a};
}
Color DefaultOutline(Color base)
{
    return {base.r * 0.28f, base.g * 0.26f, base.b * 0.32f, 1.0f};
}

Matrix4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip)
{
    // Left-handed view space (x right, y up, z forward) to OpenGL clip space.
    float f = 1.0f / std::tan(fovDegrees * 0.5f * Mathf::DEG2RAD);
    Matrix4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    p.m[3][3] = 0.0f;
    return p;
}

struct Frustum
{
    float planes[6][4];

    explicit Frustum(const Matrix4& vp)
    {
        auto row = [&](int r, int c) { return vp.m[c][r]; };
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s)
            {
                float sign = s == 0 ? 1.0f : -1.0f;
                float* p = planes[i * 2 + s];
                for (int c = 0; c < 4; ++c)
                    p[c] = row(3, c) + sign * row(i, c);
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (len > 0)
                    for (int c = 0; c < 4; ++c)
                        p[c] /= len;
            }
    }
    bool Visible(Vector3 c, float radius) const
    {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius)
                return false;
        return true;
    }
};

float MaxScale(const Matrix4& m)
{
    // The longest column: one root of the largest squared length, which is the largest of the roots.
    auto squared = [&](int c)
    { return m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]; };
    return std::sqrt(std::max({squared(0), squared(1), squared(2)}));
}

void Copy3(float out[3], Vector3 v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// "_PatternKind" (0 none), "_PatternScale" (cells per metre, up to 31), "_PatternSize" (0..1),
// "_PatternGlow" (0..1) and "_PatternColor" (alpha: strength) of a toon material.
void PackPattern(const Material& material, ToonPattern& out)
{
    float kind = material.Shader() == ShaderKind::Toon ? material.GetFloat("_PatternKind", 0.0f) : 0.0f;
    Pack(material.GetColor("_PatternColor", Color::White()), out.color);
    out.params[0] = static_cast<std::uint8_t>(Mathf::Clamp(std::round(kind), 0.0f, 255.0f));
    out.params[1] = static_cast<std::uint8_t>(
        std::lround(Mathf::Clamp(material.GetFloat("_PatternScale", 4.0f), 0.0f, 31.8f) * 8.0f));
    out.params[2] = Unit8(material.GetFloat("_PatternSize", 0.5f));
    out.params[3] = Unit8(material.GetFloat("_PatternGlow", 0.0f));
}

// A rectangle on screen (x and y from -1 to 1) holding everything a transparent batch may touch.
// The lengths of the first, second and fourth rows of a view-projection (x, y, w; the third unused).
void RowLengths(const Matrix4& vp, float (&out)[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = std::sqrt(vp.m[0][row] * vp.m[0][row] + vp.m[1][row] * vp.m[1][row] +
                             vp.m[2][row] * vp.m[2][row]);
}

struct ScreenBox
{
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;

    bool Overlaps(const ScreenBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    void Add(const ScreenBox& o)
    {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    // A ball of `radius` around p, seen through viewProjection (whose rows' lengths, `rowLength`, are how far
    // x, y and w move over a unit ball); the whole screen when it reaches the camera's plane.
    void AddBall(const Matrix4& vp, const float (&rowLength)[4], Vector3 p, float radius)
    {
        float cx = vp.m[0][0] * p.x + vp.m[1][0] * p.y + vp.m[2][0] * p.z + vp.m[3][0];
        float cy = vp.m[0][1] * p.x + vp.m[1][1] * p.y + vp.m[2][1] * p.z + vp.m[3][1];
        float cw = vp.m[0][3] * p.x + vp.m[1][3] * p.y + vp.m[2][3] * p.z + vp.m[3][3];
        auto reach = [&](int row) { return radius * rowLength[row]; };
        float rw = reach(3);
        if (cw - rw <= 1e-4f)
        {
            Add({-1e30f, -1e30f, 1e30f, 1e30f});
            return;
        }
        auto span = [&](float c, float r, float& lo, float& hi)
        {
            float a = c - r, b = c + r;
            lo = a / (a <= 0 ? cw - rw : cw + rw);
            hi = b / (b >= 0 ? cw - rw : cw + rw);
        };
        ScreenBox box;
        span(cx, reach(0), box.x0, box.x1);
        span(cy, reach(1), box.y0, box.y1);
        Add(box);
    }
    // A world box from lo to hi, seen through viewProjection: its eight corners hold everything inside
    // it on screen while all of them are in front of the camera; the whole screen otherwise.
    void AddCorners(const Matrix4& vp, Vector3 lo, Vector3 hi)
    {
        ScreenBox box;
        for (int k = 0; k < 8; ++k)
        {
            Vector3 p{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
            float cw = vp.m[0][3] * p.x + vp.m[1][3] * p.y + vp.m[2][3] * p.z + vp.m[3][3];
            if (cw <= 1e-4f)
            {
                Add({-1e30f, -1e30f, 1e30f, 1e30f});
                return;
            }
            float x = (vp.m[0][0] * p.x + vp.m[1][0] * p.y + vp.m[2][0] * p.z + vp.m[3][0]) / cw;
            float y = (vp.m[0][1] * p.x + vp.m[1][1] * p.y + vp.m[2][1] * p.z + vp.m[3][1]) / cw;
            box.Add({x, y, x, y});
        }
        Add(box);
    }
};

// An opaque shape seen this frame.
struct MeshItem
{
    const Renderer* renderer;
    const std::shared_ptr<Mesh>* mesh;
    const Matrix4* model;
    ToonColors colors;
    ToonPattern pattern;
    float depth;
    std::uint32_t sequence;
};

// A transparent thing seen this frame: its billboards, or its triangles, wait in the frame's shared
// buffers (from `first`, `count` of them) until the batcher copies them into a batch.
struct TransparentItem
{
    float depth;
    int order;
    std::uint32_t sequence;
    TransparentBatch::Kind kind;
    BlendMode blend;
    const std::shared_ptr<Texture>* texture; // null: none
    std::uint32_t first, count;
    /// Triangles: a ribbon's, two a pair of its edges.
    std::uint32_t indexCount;
    // A box holding the triangles, or the billboards of a particle system, for the screen box that
    // decides what may join.
    Vector3 boxMin;
    Vector3 boxMax;
    /// Billboards: the box is set (else each billboard's ball counts).
    bool boxed;
};

// A transparent batch as planned before its buffer is chosen: what joins it and how much it holds.
struct TransparentPlan
{
    TransparentBatch::Kind kind;
    BlendMode blend;
    const Texture* texture;
    const std::shared_ptr<Texture>* shared; // null: none
    std::uint32_t count, indexCount;
};

struct TextItem
{
    float depth;
    std::size_t sequence;
    TextRenderer* label;
    Vector3 origin; // where the layout's (0, 0) lands
    Vector3 axisX;  // world offset of one layout pixel along the text's x and y
    Vector3 axisY;
};

} // namespace

// Everything one frame is built from, kept from frame to frame so that a warm renderer allocates
// nothing: the gathered items, the shared buffers they point into, and spare batches.
struct SceneRenderer::FrameWork
{
    // Gathered.
    std::vector<Transform*> stack;
    std::vector<MeshItem> meshes;
    std::vector<TransparentItem> transparent;
    std::vector<BillboardInstance> billboards;
    std::vector<ColorVertex> vertices;
    std::vector<TextItem> texts;
    // Batching: the tally of each gathered mesh, in the order of `meshes`.
    std::vector<MeshTally*> tallies;
    std::vector<ScreenBox> boxes;
    std::vector<TransparentPlan> plans;
    std::vector<std::uint32_t> targets; // the plan of each transparent item
    std::vector<std::uint32_t> order;
    /// What the frame's transparent batches hold in all, by kind.
    struct KindTotal
    {
        std::size_t count = 0, indexCount = 0;
    } totals[2];
    std::vector<int> batchOfPage;
    // Batches of earlier frames, emptied, their buffers kept for reuse.
    std::vector<InstancedBatch> spareInstanced;
    // One list per outline kind (none, plain, tucked), as each kind's batch keeps about its size from one
    // frame to the next.
    std::vector<MergedBatch> spareMerged[3];
    static std::size_t OutlineKindOf(const MergedBatch& b) { return b.outline ? (b.tuckOutline ? 2 : 1) : 0; }
    // One list per kind of transparent batch: a billboard batch handed a trail's buffers (or the other way
    // round) would grow a buffer of its own every frame.
    std::vector<TransparentBatch> spareTransparent[2];
    std::vector<TextBatch> spareText;

    // The view being gathered for.
    Frustum frustum{Matrix4{}};
    Vector3 camRight, camUp, camForward, cameraPosition;
    double now = 0;
    int objects = 0;

    float DepthOf(Vector3 p) const { return Vector3::Dot(p - cameraPosition, camForward); }

    template <class Batch> static Batch Reuse(std::vector<Batch>& spare)
    {
        if (spare.empty())
            return Batch{};
        Batch b = std::move(spare.back());
        spare.pop_back();
        return b;
    }
    // Hands a list's batches back to the spares, emptied but with their buffers, last first: the next
    // frame takes them in the order they had, so each batch finds the buffer of its own size.
    void Recycle(DrawList& list)
    {
        for (auto b = list.instanced.rbegin(); b != list.instanced.rend(); ++b)
        {
            b->mesh.reset();
            b->instances.clear();
            spareInstanced.push_back(std::move(*b));
        }
        for (auto b = list.merged.rbegin(); b != list.merged.rend(); ++b)
        {
            b->vertices.clear();
            b->indices.clear();
            b->parts.clear();
            spareMerged[OutlineKindOf(*b)].push_back(std::move(*b));
        }
        for (auto b = list.transparent.rbegin(); b != list.transparent.rend(); ++b)
        {
            b->texture.reset();
            b->billboards.clear();
            b->vertices.clear();
            b->indices.clear();
            spareTransparent[static_cast<std::size_t>(b->kind)].push_back(std::move(*b));
        }
        for (auto b = list.text.rbegin(); b != list.text.rend(); ++b)
        {
            b->texture.reset();
            b->vertices.clear();
            b->indices.clear();
            spareText.push_back(std::move(*b));
        }
    }
};

SceneRenderer::SceneRenderer(std::unique_ptr<RenderBackend> b)
    : backend(std::move(b)), work(std::make_unique<FrameWork>())
{
    if (!backend)
        backend = std::make_unique<NullRenderBackend>();
    Color white = Color::White();
    Pack(white, defaultColors.base);
    Pack(DefaultDim(white), defaultColors.dim);
    Pack(DefaultOutline(white), defaultColors.outline);
    defaultColors.params[0] = Unit8(0.45f);
    defaultColors.params[1] = 0;
    defaultColors.params[2] = static_cast<std::uint8_t>(2.5f * 32.0f);
    defaultColors.params[3] = 255;
}

SceneRenderer::~SceneRenderer() = default;

Camera* SceneRenderer::FindMainCamera(Scene& scene)
{
    for (GameObject* go : scene.FindGameObjectsWithTag("MainCamera"))
        if (go->ActiveInHierarchy())
            if (auto* cam = go->GetComponent<Camera>())
                return cam;
    return scene.FindObjectOfType<Camera>();
}

Camera* SceneRenderer::MainCamera(Scene& scene)
{
    // The camera found before, while it still qualifies: searching the scene by tag every frame would
    // look at every object's tag.
    static const std::string MAIN_CAMERA = "MainCamera";
    if (Camera* cached = mainCamera.Get(); cached && cameraWasTagged &&
                                           cached->GetGameObject().ActiveInHierarchy() &&
                                           cached->GetGameObject().CompareTag(MAIN_CAMERA))
        return cached;
    Camera* found = FindMainCamera(scene);
    mainCamera = found;
    cameraWasTagged = found && found->GetGameObject().CompareTag(MAIN_CAMERA);
    return found;
}

const SceneRenderer::CachedColors& SceneRenderer::CacheOf(const Material& material)
{
    CachedColors& c = colorCache.At(material.Id().index);
    if (c.generation != material.Id().generation || c.version != material.Version())
    {
        Color base = material.GetMainColor();
        c.main = base;
        Pack(base, c.colors.base);
        Pack(material.GetColor("_ColorDim", DefaultDim(base)), c.colors.dim);
        Pack(material.GetColor("_OutlineColor", DefaultOutline(base)), c.colors.outline);
        c.colors.params[0] = Unit8(material.GetFloat("_ColorDimCurve", 0.45f));
        c.colors.params[1] = Unit8(material.GetFloat("_TextureImpact", 0.0f));
        c.colors.params[2] = static_cast<std::uint8_t>(
            std::lround(Mathf::Clamp(material.GetFloat("_OutlineWidth", 2.5f), 0.0f, 7.9f) * 32.0f));
        c.colors.params[3] = material.Shader() == ShaderKind::Toon ? 255 : 0;
        PackPattern(material, c.pattern);
        c.ring = material.Shader() == ShaderKind::Ring;
        if (c.ring)
        {
            c.ringBack = material.GetColor("_BackColor", Color::Clear());
            c.ringArc = Mathf::Clamp(material.GetFloat("_Arc2", 360.0f), 0.0f, 360.0f);
            c.ringInner = Mathf::Clamp01(material.GetFloat("_InnerRadius", 0.72f));
        }
        c.generation = material.Id().generation;
        c.version = material.Version();
    }
    return c;
}

// ---- the view ----

void SceneRenderer::BeginFrame(Scene& scene, int width, int height, DrawList& out)
{
    work->Recycle(out);
    UiDrawList ui = std::move(out.ui);
    out.Clear();
    out.ui = std::move(ui);
    out.width = std::max(width, 1);
    out.height = std::max(height, 1);
    // The game asks for the 3D view's resolution; the canvas stays at the window's.
    PixelSize view = scene.Engine().GetDisplay().RenderSizeFor(out.width, out.height);
    out.viewWidth = view.width;
    out.viewHeight = view.height;

    FrameWork& w = *work;
    w.camRight = Vector3::Right();
    w.camUp = Vector3::Up();
    w.camForward = Vector3::Forward();
    Camera* camera = MainCamera(scene);
    if (!camera)
        return;
    const Transform& t = camera->GetTransform();
    Quaternion rot = t.GetRotation();
    out.cameraPosition = t.GetPosition();
    out.view = Matrix4::TRS(out.cameraPosition, rot, Vector3::One()).Inverse();
    float aspect = static_cast<float>(out.width) / static_cast<float>(out.height);
    float nearClip = std::max(camera->nearClip, 0.001f);
    float farClip = std::max(camera->farClip, nearClip * 2.0f);
    out.projection = Perspective(Mathf::Clamp(camera->fieldOfView, 1.0f, 170.0f), aspect, nearClip, farClip);
    out.viewProjection = out.projection * out.view;
    out.skyTop = camera->backgroundTop;
    out.skyBottom = camera->backgroundBottom;
    out.fogColor = camera->backgroundBottom;
    out.fogEnd = std::min(std::max(camera->fogEnd, nearClip), farClip);
    out.fogStart = std::min(std::max(camera->fogStart, 0.0f), out.fogEnd * 0.5f);
    out.lightDirection =
        camera->lightDirection.Magnitude() > 1e-4f ? camera->lightDirection : out.lightDirection;
    out.lightColor = camera->lightColor;
    out.ambientColor = camera->ambientColor;
    out.hasCamera = true;
    w.camRight = rot * Vector3::Right();
    w.camUp = rot * Vector3::Up();
    w.camForward = rot * Vector3::Forward();
    w.cameraPosition = out.cameraPosition;
    w.frustum = Frustum(out.viewProjection);
    w.now = scene.Time().Time();
}

// ---- gatherers: what each kind of renderer puts into the frame ----

void SceneRenderer::GatherScene(Scene& scene)
{
    FrameWork& w = *work;
    w.meshes.clear();
    w.transparent.clear();
    w.billboards.clear();
    w.vertices.clear();
    w.texts.clear();
    w.objects = 0;
    // Depth first in child order, skipping inactive branches.
    w.stack.assign(scene.Roots().rbegin(), scene.Roots().rend());
    while (!w.stack.empty())
    {
        Transform* t = w.stack.back();
        w.stack.pop_back();
        GameObject& go = t->GetGameObject();
        if (!go.ActiveInHierarchy() || go.IsPendingDestroy())
            continue;
        for (const auto& comp : go.Components())
        {
            Component* c = comp.get();
            if (c->Role() == ComponentRole::Other || c->IsPendingDestroy() || !c->IsEnabled())
                continue;
            if (c->Role() == ComponentRole::ParticleSystem)
            {
                auto& ps = static_cast<ParticleSystem&>(*c);
                if (ps.ParticleCount() > 0)
                    GatherParticles(ps);
                continue;
            }
            auto& r = static_cast<Renderer&>(*c);
            switch (r.Kind())
            {
            case RendererKind::Sprite:
                GatherSprite(static_cast<SpriteRenderer&>(r));
                break;
            case RendererKind::Text:
                GatherText(static_cast<TextRenderer&>(r));
                break;
            case RendererKind::Trail:
                GatherTrail(static_cast<TrailRenderer&>(r));
                break;
            case RendererKind::Mesh:
                GatherMesh(r, *t);
                break;
            }
        }
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            w.stack.push_back(*it);
    }
    w.objects += static_cast<int>(w.meshes.size());
}

void SceneRenderer::GatherMesh(const Renderer& r, Transform& t)
{
    FrameWork& w = *work;
    const std::shared_ptr<Mesh>& mesh = r.GetMesh();
    if (!mesh || mesh->indices.empty())
        return;
    const Matrix4& m = t.LocalToWorld();
    if (!w.frustum.Visible(m.MultiplyPoint(mesh->BoundsCenter()), mesh->BoundingRadius() * MaxScale(m)))
        return;
    const Material* material = r.GetSharedMaterial().get();
    // One look-up of the material's cache for both its colours and its marks.
    static const ToonPattern NO_PATTERN{};
    const CachedColors* cached = material ? &CacheOf(*material) : nullptr;
    w.meshes.push_back({&r, &mesh, &m, cached ? cached->colors : defaultColors,
                        cached ? cached->pattern : NO_PATTERN, w.DepthOf(m.GetTranslation()),
                        static_cast<std::uint32_t>(w.meshes.size())});
    // A second material colours the outline on its own (the rim of a hexagon tile fades apart from its body).
    if (const Material* outline = r.GetSharedOutlineMaterial().get())
        Pack(CacheOf(*outline).main, w.meshes.back().colors.outline);
}

void SceneRenderer::GatherSprite(const SpriteRenderer& s)
{
    FrameWork& w = *work;
    const Matrix4& m = s.GetTransform().LocalToWorld();
    Vector3 offset{(0.5f - s.pivot.x) * s.size.x, (0.5f - s.pivot.y) * s.size.y, 0};
    BillboardInstance b{};
    Vector3 center, ax, ay;
    if (s.faceCamera)
    {
        Vector3 scale = s.GetTransform().GetLossyScale();
        ax = w.camRight * (s.size.x * 0.5f * scale.x);
        ay = w.camUp * (s.size.y * 0.5f * scale.y);
        center = m.GetTranslation() + w.camRight * (offset.x * scale.x) + w.camUp * (offset.y * scale.y);
    }
    else
    {
        ax = m.MultiplyVector({s.size.x * 0.5f, 0, 0});
        ay = m.MultiplyVector({0, s.size.y * 0.5f, 0});
        center = m.MultiplyPoint(offset);
    }
    if (!w.frustum.Visible(center, std::sqrt(ax.SqrMagnitude() + ay.SqrMagnitude())))
        return;
    Copy3(b.center, center);
    Copy3(b.axisX, ax);
    Copy3(b.axisY, ay);
    const Material* mat = s.GetSharedMaterial().get();
    const CachedColors* cached = mat ? &CacheOf(*mat) : nullptr;
    Color c = s.color * (cached ? cached->main : Color::White());
    Pack(c, b.color);
    if (cached && cached->ring)
    {
        b.extra[0] = cached->ringBack.r;
        b.extra[1] = cached->ringBack.g;
        b.extra[2] = cached->ringBack.b;
        b.extra[3] = cached->ringBack.a;
        b.params[0] = static_cast<float>(BillboardMode::Ring);
        b.params[1] = cached->ringArc;
        b.params[2] = cached->ringInner;
    }
    else
    {
        std::copy(std::begin(s.uvRect), std::end(s.uvRect), b.extra);
        b.params[0] = static_cast<float>(BillboardMode::Sprite);
    }
    b.params[3] = s.additive ? 1.0f : 0.0f;
    auto first = static_cast<std::uint32_t>(w.billboards.size());
    w.billboards.push_back(b);
    w.transparent.push_back({w.DepthOf(center),
                             s.sortingOrder,
                             static_cast<std::uint32_t>(w.transparent.size()),
                             TransparentBatch::Kind::Billboards,
                             s.additive ? BlendMode::Additive : BlendMode::Alpha,
                             &s.texture,
                             first,
                             1,
                             0,
                             {},
                             {},
                             false});
    ++w.objects;
}

void SceneRenderer::GatherParticles(const ParticleSystem& ps)
{
    FrameWork& w = *work;
    const Matrix4& m = ps.GetTransform().LocalToWorld();
    bool local = ps.simulationSpace == SimulationSpace::Local;
    float scale = local ? MaxScale(m) : 1.0f;
    auto first = static_cast<std::uint32_t>(w.billboards.size());
    // A box holding every quad (a quad of half size s lies within 2 s of its centre) stands for them all
    // when the batcher asks where on screen the system may draw.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const auto& p : ps.Particles())
    {
        Vector3 pos = local ? m.MultiplyPoint(p.position) : p.position;
        float t = Mathf::Clamp01(p.age / p.lifetime);
        float size = p.size * Mathf::LerpUnclamped(1.0f, ps.endSizeFactor, t) * scale * 0.5f;
        if (size <= 0 || !w.frustum.Visible(pos, size * 1.5f))
            continue;
        Color c = p.color;
        if (ps.fadeOut)
            c.a *= Mathf::Clamp01((1.0f - t) * 3.0f);
        BillboardInstance b{};
        Copy3(b.center, pos);
        Copy3(b.axisX, w.camRight * size);
        Copy3(b.axisY, w.camUp * size);
        Pack(c, b.color);
        b.extra[2] = b.extra[3] = 1.0f;
        b.params[0] = static_cast<float>(ps.texture ? BillboardMode::Sprite : BillboardMode::SoftDot);
        b.params[3] = ps.additive ? 1.0f : 0.0f;
        w.billboards.push_back(b);
        const float reach = 2.0f * size;
        lo = {std::min(lo.x, pos.x - reach), std::min(lo.y, pos.y - reach), std::min(lo.z, pos.z - reach)};
        hi = {std::max(hi.x, pos.x + reach), std::max(hi.y, pos.y + reach), std::max(hi.z, pos.z + reach)};
    }
    auto count = static_cast<std::uint32_t>(w.billboards.size()) - first;
    if (count == 0)
        return;
    // Back to front inside the system too.
    std::sort(w.billboards.begin() + first, w.billboards.end(),
              [&](const BillboardInstance& a, const BillboardInstance& b)
              {
                  return w.DepthOf({a.center[0], a.center[1], a.center[2]}) >
                         w.DepthOf({b.center[0], b.center[1], b.center[2]});
              });
    w.transparent.push_back(
        {w.DepthOf(m.GetTranslation()), 0, static_cast<std::uint32_t>(w.transparent.size()),
         TransparentBatch::Kind::Billboards, ps.additive ? BlendMode::Additive : BlendMode::Alpha,
         &ps.texture, first, count, 0, lo, hi, true});
    ++w.objects;
}

void SceneRenderer::GatherTrail(TrailRenderer& trail)
{
    FrameWork& w = *work;
    // The trail keeps its points from frame to frame: the new position is laid down, the oldest drop off.
    trail.Sample(trail.GetTransform().GetPosition(), w.now);
    std::size_t n = trail.PointCount();
    if (n < 2 || trail.time <= 0)
        return;
    // The ribbon faces the camera and narrows and fades with age, both of which move every frame, so
    // its two edges are laid out afresh from the kept points, into a buffer sized once for all of them.
    // Its triangles always join each pair of edges to the next, so they are written as the ribbon is
    // copied into its batch.
    auto first = static_cast<std::uint32_t>(w.vertices.size());
    w.vertices.resize(first + 2 * n);
    ColorVertex* vertex = w.vertices.data() + first;
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    float widest = 0;
    const float inverseTime = 1.0f / trail.time;
    const float halfStart = trail.startWidth * 0.5f, halfSpan = (trail.endWidth - trail.startWidth) * 0.5f;
    const Color startColor = trail.startColor;
    const Color colorSpan{trail.endColor.r - startColor.r, trail.endColor.g - startColor.g,
                          trail.endColor.b - startColor.b, trail.endColor.a - startColor.a};
    const Vector3 eye = w.cameraPosition;
    Vector3 previous = trail.PointAt(0).position;
    Vector3 current = previous;
    for (std::size_t i = 0; i < n; ++i)
    {
        const TrailRenderer::Point& pt = trail.PointAt(i);
        Vector3 next = i + 1 < n ? trail.PointAt(i + 1).position : current;
        Vector3 p = current;
        Vector3 side = Vector3::Cross(next - previous, eye - p);
        float age = Mathf::Clamp01(static_cast<float>(w.now - pt.time) * inverseTime);
        float half = halfStart + halfSpan * age;
        // The side's length and the half width in one scale: zero for a side too short to turn.
        float length = side.Magnitude();
        float reach = length > 1e-5f ? half / length : 0.0f;
        Vector3 offset{side.x * reach, side.y * reach, side.z * reach};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        widest = std::max(widest, std::fabs(half));
        ColorVertex& a = vertex[2 * i];
        ColorVertex& b = vertex[2 * i + 1];
        Copy3(a.position, p + offset);
        Copy3(b.position, p - offset);
        // Both edges share the colour; each byte is stored to both rather than copying the first edge's
        // four bytes as one word, which would wait for the byte stores to land. The tail end dissolves
        // rather than stops.
        const std::uint8_t rgba[4] = {Unit8(startColor.r + colorSpan.r * age),
                                      Unit8(startColor.g + colorSpan.g * age),
                                      Unit8(startColor.b + colorSpan.b * age),
                                      i == 0 ? std::uint8_t{0} : Unit8(startColor.a + colorSpan.a * age)};
        for (int k = 0; k < 4; ++k)
            a.color[k] = b.color[k] = rgba[k];
        previous = current;
        current = next;
    }
    // Every corner of the ribbon lies within half its widest width of a point.
    Vector3 reach{widest, widest, widest};
    w.transparent.push_back(
        {w.DepthOf(trail.PointAt(n - 1).position), 0, static_cast<std::uint32_t>(w.transparent.size()),
         TransparentBatch::Kind::Triangles, trail.additive ? BlendMode::Additive : BlendMode::Alpha, nullptr,
         first, static_cast<std::uint32_t>(2 * n), static_cast<std::uint32_t>(6 * (n - 1)), lo - reach,
         hi + reach, true});
    ++w.objects;
}

void SceneRenderer::GatherText(TextRenderer& label)
{
    FrameWork& w = *work;
    if (label.color.a <= 0 || label.GetText().empty())
        return;
    const TextLayout& layout = label.Layout();
    if (layout.quads.empty())
        return;
    const Transform& t = label.GetTransform();
    const Matrix4& m = t.LocalToWorld();
    float scale = label.LayoutScale();
    TextItem item{0, w.texts.size(), &label, {}, {}, {}};
    if (label.faceCamera)
    {
        // Parallel to the picture with the camera's up as the text's up: upright and never mirrored.
        Vector3 s = t.GetLossyScale();
        item.origin = m.GetTranslation();
        item.axisX = w.camRight * (scale * s.x);
        item.axisY = w.camUp * (scale * s.y);
    }
    else
    {
        item.origin = m.GetTranslation();
        item.axisX = m.MultiplyVector({scale, 0, 0});
        item.axisY = m.MultiplyVector({0, scale, 0});
    }
    // The ink box, with room for letters hopping above it.
    const Rect& ink = layout.inkBounds;
    Vector3 center =
        item.origin + item.axisX * (ink.x + ink.width * 0.5f) + item.axisY * (ink.y + ink.height * 0.5f);
    float radius = std::sqrt((item.axisX * (ink.width * 0.5f)).SqrMagnitude() +
                             (item.axisY * (ink.height * 0.5f + layout.fontSize * 0.5f)).SqrMagnitude());
    if (!w.frustum.Visible(center, radius))
        return;
    item.depth = w.DepthOf(center);
    w.texts.push_back(item);
    ++w.objects;
}

// ---- batchers: the gathered items in as few draw calls as they can go ----

void SceneRenderer::BatchOpaque(DrawList& out)
{
    FrameWork& w = *work;
    // Near to far, so that a crowd of pieces swirling into the hole hides what is behind it before that is
    // shaded: opaque shapes look the same in any order, but a software rasteriser's time goes on every
    // pixel that passes the depth test.
    std::sort(w.meshes.begin(), w.meshes.end(),
              [](const MeshItem& a, const MeshItem& b)
              { return a.depth != b.depth ? a.depth < b.depth : a.sequence < b.sequence; });
    // How often each mesh shows this frame decides how it draws: counted first.
    ++tallyFrame;
    // The table may grow while it is counted into, so it is pointed into only once every mesh has its entry.
    w.tallies.resize(w.meshes.size());
    for (std::size_t i = 0; i < w.meshes.size(); ++i)
        ++TallyOf(**w.meshes[i].mesh).uses;
    for (std::size_t i = 0; i < w.meshes.size(); ++i)
        w.tallies[i] = &meshTallies.entries[(*w.meshes[i].mesh)->Id().index];

    // Opaque meshes: instanced where a mesh repeats, merged where it doesn't.
    // Batches by outline: none (0), plain (1), tucked behind touching surfaces (2).
    std::size_t mergedIndex[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    for (std::size_t i = 0; i < w.meshes.size(); ++i)
    {
        const MeshItem& item = w.meshes[i];
        const Mesh& mesh = **item.mesh;
        const Matrix4& m = *item.model;
        bool outline = item.renderer->castsOutline && item.colors.params[2] > 0 && item.colors.params[3] > 0;
        const int kind = outline ? (item.renderer->tuckOutline ? 2 : 1) : 0;
        MeshTally& tally = *w.tallies[i];
        // Patterns are drawn in the part's own space, which only instances keep.
        if (tally.uses >= instancingThreshold || mesh.VertexCount() > mergeVertexLimit ||
            item.pattern.params[0] != 0)
        {
            int& slot = tally.batch[kind];
            if (slot < 0)
            {
                slot = static_cast<int>(out.instanced.size());
                InstancedBatch batch = FrameWork::Reuse(w.spareInstanced);
                batch.mesh = *item.mesh;
                batch.outline = outline;
                batch.tuckOutline = kind == 2;
                out.instanced.push_back(std::move(batch));
            }
            MeshInstance inst{};
            std::copy(m.Data(), m.Data() + 16, inst.model);
            inst.colors = item.colors;
            inst.pattern = item.pattern;
            out.instanced[static_cast<std::size_t>(slot)].instances.push_back(inst);
        }
        else
        {
            std::size_t& slot = mergedIndex[kind];
            if (slot == SIZE_MAX)
            {
                slot = out.merged.size();
                MergedBatch batch = FrameWork::Reuse(w.spareMerged[static_cast<std::size_t>(kind)]);
                batch.outline = outline;
                batch.tuckOutline = kind == 2;
                out.merged.push_back(std::move(batch));
            }
            AppendMerged(mesh, m, item.colors, out.merged[slot]);
        }
        if (item.renderer->castsBlobShadow)
            AddBlobShadow(mesh, m, out);
    }
}

SceneRenderer::MeshTally& SceneRenderer::TallyOf(const Mesh& mesh)
{
    MeshTally& t = meshTallies.At(mesh.Id().index);
    if (t.frame != tallyFrame || t.generation != mesh.Id().generation)
    {
        t.frame = tallyFrame;
        t.generation = mesh.Id().generation;
        t.uses = 0;
        t.batch[0] = t.batch[1] = t.batch[2] = -1;
    }
    return t;
}

void SceneRenderer::AppendMerged(const Mesh& mesh, const Matrix4& m, const ToonColors& colors,
                                 MergedBatch& batch)
{
    // The mesh goes in as it is, in its own space, tagged with its part; the part's record places and
    // paints it on the GPU, so a piece on the move costs no more than one standing still.
    const auto part = static_cast<float>(batch.parts.size());
    MergedPart& record = batch.parts.emplace_back();
    std::memcpy(record.model, m.Data(), sizeof record.model);
    record.colors = colors;
    const std::size_t base = batch.vertices.size();
    const std::size_t count = mesh.positions.size();
    batch.vertices.resize(base + count);
    MergedVertex* to = batch.vertices.data() + base;
    for (std::size_t v = 0; v < count; ++v)
    {
        Copy3(to[v].position, mesh.positions[v]);
        Copy3(to[v].normal, mesh.normals[v]);
        Copy3(to[v].outlineNormal, mesh.outlineNormals[v]);
        to[v].part = part;
    }
    const auto first = static_cast<std::uint32_t>(base);
    const std::size_t at = batch.indices.size();
    batch.indices.resize(at + mesh.indices.size());
    std::uint32_t* index = batch.indices.data() + at;
    for (std::size_t k = 0; k < mesh.indices.size(); ++k)
        index[k] = first + mesh.indices[k];
}

void SceneRenderer::AddBlobShadow(const Mesh& mesh, const Matrix4& m, DrawList& out)
{
    // A soft dark disc on the ground under the object's box, fainter as it rises.
    Vector3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    Vector3 wmin{1e30f, 1e30f, 1e30f}, wmax{-1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 8; ++k)
    {
        Vector3 p = m.MultiplyPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
        for (int a = 0; a < 3; ++a)
        {
            wmin[a] = std::min(wmin[a], p[a]);
            wmax[a] = std::max(wmax[a], p[a]);
        }
    }
    Vector3 c = (wmin + wmax) * 0.5f;
    float ground = groundHeight ? groundHeight(c) : 0.0f;
    float above = wmin.y - ground;
    float size = std::max(wmax.x - wmin.x, wmax.z - wmin.z);
    if (above <= -0.5f * (wmax.y - wmin.y))
        return;
    float r = size * 0.6f * (1.0f + std::max(above, 0.0f) * 0.15f);
    float alpha = 0.38f * Mathf::Clamp01(1.0f - std::max(above, 0.0f) / 4.0f);
    BillboardInstance b{};
    Copy3(b.center, {c.x, ground + 0.02f, c.z});
    Copy3(b.axisX, {r, 0, 0});
    Copy3(b.axisY, {0, 0, r});
    Pack({0.18f, 0.16f, 0.30f, alpha}, b.color);
    b.params[0] = static_cast<float>(BillboardMode::Shadow);
    out.shadows.push_back(b);
}

void SceneRenderer::BatchTransparent(DrawList& out)
{
    FrameWork& w = *work;
    // Far to near, then sorting order, then the order they were found.
    std::sort(w.transparent.begin(), w.transparent.end(),
              [](const TransparentItem& a, const TransparentItem& b)
              {
                  if (a.depth != b.depth)
                      return a.depth > b.depth;
                  if (a.order != b.order)
                      return a.order < b.order;
                  return a.sequence < b.sequence;
              });
    float rowLength[4];
    RowLengths(out.viewProjection, rowLength);
    auto boundsOf = [&](const TransparentItem& item)
    {
        ScreenBox box;
        if (!item.boxed)
            for (std::uint32_t i = item.first; i < item.first + item.count; ++i)
            {
                const BillboardInstance& b = w.billboards[i];
                Vector3 ax{b.axisX[0], b.axisX[1], b.axisX[2]}, ay{b.axisY[0], b.axisY[1], b.axisY[2]};
                box.AddBall(out.viewProjection, rowLength, {b.center[0], b.center[1], b.center[2]},
                            ax.Magnitude() + ay.Magnitude());
            }
        else
            box.AddCorners(out.viewProjection, item.boxMin, item.boxMax);
        return box;
    };
    auto join = [&](TransparentBatch& into, const TransparentItem& item)
    {
        if (item.kind == TransparentBatch::Kind::Billboards)
        {
            auto from = w.billboards.begin() + item.first;
            into.billboards.insert(into.billboards.end(), from, from + item.count);
            return;
        }
        auto base = static_cast<std::uint32_t>(into.vertices.size());
        auto from = w.vertices.begin() + item.first;
        into.vertices.insert(into.vertices.end(), from, from + item.count);
        std::size_t at = into.indices.size();
        into.indices.resize(at + item.indexCount);
        std::uint32_t* q = into.indices.data() + at;
        for (std::uint32_t k = base + 2; k < base + item.count; k += 2, q += 6)
        {
            q[0] = k - 2;
            q[1] = k - 1;
            q[2] = k;
            q[3] = k - 1;
            q[4] = k + 1;
            q[5] = k;
        }
    };
    // First the batches are planned (which item goes where, and how much each batch will hold), then
    // each planned batch takes the spare buffer that fits it best and the items are copied in: a batch
    // that came out bigger than the one whose buffer it inherited would otherwise grow it on the heap.
    w.boxes.clear();
    w.plans.clear();
    w.targets.clear();
    for (const TransparentItem& item : w.transparent)
    {
        ScreenBox box = boundsOf(item);
        const Texture* texture = item.texture ? item.texture->get() : nullptr;
        std::size_t target = SIZE_MAX;
        for (std::size_t k = w.plans.size(); k-- > 0;)
        {
            const TransparentPlan& t = w.plans[k];
            // Billboards carry their own blending, so only their picture has to match.
            bool blendMatches = item.kind == TransparentBatch::Kind::Billboards || t.blend == item.blend;
            if (t.kind == item.kind && blendMatches && t.texture == texture)
            {
                target = k;
                break;
            }
            bool commute = t.blend == BlendMode::Additive && item.blend == BlendMode::Additive;
            if (!commute && w.boxes[k].Overlaps(box))
                break;
        }
        if (target == SIZE_MAX)
        {
            target = w.plans.size();
            w.plans.push_back({item.kind, item.blend, texture, item.texture, 0, 0});
            w.boxes.push_back(box);
        }
        else
        {
            if (item.blend == BlendMode::Alpha)
                w.plans[target].blend = BlendMode::Alpha;
            w.boxes[target].Add(box);
        }
        w.plans[target].count += item.count;
        w.plans[target].indexCount += item.indexCount;
        w.targets.push_back(static_cast<std::uint32_t>(target));
    }
    TakeSpareBatches(w, out);
    for (std::size_t i = 0; i < w.transparent.size(); ++i)
        join(out.transparent[w.targets[i]], w.transparent[i]);
}

void SceneRenderer::TakeSpareBatches(FrameWork& w, DrawList& out)
{
    // Biggest plans choose first, each the smallest spare buffer of its kind that holds it (the biggest
    // one when none does), so once the frames have been seen a while every batch finds room.
    auto capacityOf = [](const TransparentBatch& b) {
        return b.kind == TransparentBatch::Kind::Billboards ? b.billboards.capacity() : b.vertices.capacity();
    };
    auto holds = [&](const TransparentBatch& b, const TransparentPlan& plan)
    { return capacityOf(b) >= plan.count && b.indices.capacity() >= plan.indexCount; };
    w.order.resize(w.plans.size());
    for (std::size_t k = 0; k < w.order.size(); ++k)
        w.order[k] = static_cast<std::uint32_t>(k);
    w.totals[0] = w.totals[1] = {};
    for (const TransparentPlan& plan : w.plans)
    {
        w.totals[static_cast<std::size_t>(plan.kind)].count += plan.count;
        w.totals[static_cast<std::size_t>(plan.kind)].indexCount += plan.indexCount;
    }
    std::sort(w.order.begin(), w.order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return w.plans[a].count > w.plans[b].count; });
    out.transparent.resize(w.plans.size());
    for (std::uint32_t k : w.order)
    {
        const TransparentPlan& plan = w.plans[k];
        std::vector<TransparentBatch>& spare = w.spareTransparent[static_cast<std::size_t>(plan.kind)];
        TransparentBatch& batch = out.transparent[k];
        if (!spare.empty())
        {
            std::size_t best = 0;
            for (std::size_t s = 1; s < spare.size(); ++s)
            {
                std::size_t have = capacityOf(spare[s]), bestHave = capacityOf(spare[best]);
                bool fits = holds(spare[s], plan), bestFits = holds(spare[best], plan);
                if (fits ? !bestFits || have < bestHave : !bestFits && have > bestHave)
                    best = s;
            }
            batch = std::move(spare[best]);
            spare[best] = std::move(spare.back());
            spare.pop_back();
        }
        // A batch bigger than every buffer left grows to hold the whole frame's things of its kind and a
        // quarter more: whichever batch it serves later fits, and the spares stop growing once every one
        // has been grown.
        auto roomFor = [](auto& buffer, std::size_t need, std::size_t all)
        {
            if (buffer.capacity() < need)
                buffer.reserve(all + all / 4);
        };
        const FrameWork::KindTotal& total = w.totals[static_cast<std::size_t>(plan.kind)];
        if (plan.kind == TransparentBatch::Kind::Billboards)
            roomFor(batch.billboards, plan.count, total.count);
        else
        {
            roomFor(batch.vertices, plan.count, total.count);
            roomFor(batch.indices, plan.indexCount, total.indexCount);
        }
        batch.kind = plan.kind;
        batch.blend = plan.blend;
        if (plan.shared)
            batch.texture = *plan.shared;
    }
}

void SceneRenderer::BatchText(EngineContext& engine, DrawList& out)
{
    FrameWork& w = *work;
    if (w.texts.empty())
        return;
    // World text: far to near so overlapping labels blend right, then one batch per atlas page.
    std::sort(w.texts.begin(), w.texts.end(),
              [](const TextItem& a, const TextItem& b)
              { return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence; });
    GlyphAtlas& atlas = engine.GetTextEngine().Atlas();
    GlyphTextures& pages = engine.GetGlyphs();
    const BounceEffect bounce;
    const float time = static_cast<float>(w.now);
    std::fill(w.batchOfPage.begin(), w.batchOfPage.end(), -1);
    for (const TextItem& item : w.texts)
    {
        TextRenderer& label = *item.label;
        TextStyle style;
        style.color = label.color;
        style.outlineColor = label.outlineColor;
        style.outlineWidth = label.outlineWidth;
        TextVertex corner{};
        float edge = 0.5f;
        if (style.HasOutline())
        {
            edge = atlas.OutlineEdge(style.outlineWidth);
            Pack(style.OutlineColor(), corner.outline);
        }
        corner.outlineEdge = edge;
        for (const GlyphQuad& q : label.Layout().quads)
        {
            Color fill = style.FillColor(q);
            if (fill.a <= 0 && edge >= 0.5f)
                continue;
            if (q.page < 0)
                continue;
            if (w.batchOfPage.size() <= static_cast<std::size_t>(q.page))
                w.batchOfPage.resize(static_cast<std::size_t>(q.page) + 1, -1);
            int& slot = w.batchOfPage[static_cast<std::size_t>(q.page)];
            if (slot < 0)
            {
                const std::shared_ptr<Texture>& texture = pages.Page(atlas, q.page);
                if (!texture)
                    continue;
                slot = static_cast<int>(out.text.size());
                TextBatch batch = FrameWork::Reuse(w.spareText);
                batch.texture = texture;
                batch.fieldPerTexel = 1.0f / (2.0f * atlas.Spread());
                out.text.push_back(std::move(batch));
            }
            TextBatch& batch = out.text[static_cast<std::size_t>(slot)];
            Pack(fill, corner.color);
            const GlyphCorners corners(q, bounce.Offset(q, time));
            auto base = static_cast<std::uint32_t>(batch.vertices.size());
            for (int k = 0; k < 4; ++k)
            {
                Copy3(corner.position, item.origin + item.axisX * corners.x[k] + item.axisY * corners.y[k]);
                corner.uv[0] = corners.u[k];
                corner.uv[1] = corners.v[k];
                batch.vertices.push_back(corner);
            }
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void SceneRenderer::Collect(Scene& scene, int width, int height, DrawList& out)
{
    BeginFrame(scene, width, height, out);
    stats.objectsDrawn = 0;
    if (!out.hasCamera)
        return; // sky and canvas only
    GatherScene(scene);
    BatchOpaque(out);
    BatchTransparent(out);
    BatchText(scene.Engine(), out);
    stats.objectsDrawn = work->objects;
}

void SceneRenderer::Render(Scene& scene, int width, int height, bool draw)
{
    auto start = std::chrono::steady_clock::now();
    Collect(scene, width, height, frame);
    // The interface draws last, over whatever else was put into the canvas list for this frame.
    if (auto* overlay = scene.GetSystem<UiOverlay>())
        overlay->AppendOverlay(scene, frame.ui);
    if (draw)
    {
        DecideCoverPicture(frame);
        stats.drawCalls = backend->Execute(frame);
    }
    else
    {
        // An undrawn frame keeps no picture, so the next drawn one (or a screenshot of this one) draws the
        // world in full and takes its picture afresh.
        frame.coverPicture = CoverPicture::None;
        keptCover = {};
        stats.drawCalls = 0;
    }
    stats.passes = frame.PassCount();
    stats.viewWidth = frame.ViewWidth();
    stats.viewHeight = frame.ViewHeight();
    if (draw)
        ++stats.frameCount;
    std::swap(frame, last);
    frame.ui.Clear();
    haveLast = true;
    stats.renderMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SceneRenderer::DecideCoverPicture(DrawList& list)
{
    const UiCover& cover = list.ui.cover;
    const bool hides = cover.commands > 0 && cover.rgba[3] >= coverKeepAlpha * 255.0f && cover.x0 <= 0 &&
                       cover.y0 <= 0 && cover.x1 >= static_cast<float>(list.width) &&
                       cover.y1 >= static_cast<float>(list.height);
    if (!hides)
    {
        list.coverPicture = CoverPicture::None;
        keptCover = {};
        return;
    }
    // A cover still fading in, or a frame of another size, takes its picture again; so does a cover over a
    // different number of commands (the interface under it has changed).
    const bool same = keptCover.commands == cover.commands && keptWidth == list.width &&
                      keptHeight == list.height && std::equal(cover.rgba, cover.rgba + 4, keptCover.rgba);
    list.coverPicture = same ? CoverPicture::Reuse : CoverPicture::Keep;
    keptCover = cover;
    keptWidth = list.width;
    keptHeight = list.height;
}

bool SceneRenderer::CaptureLastFrame(Image& out, std::string& error)
{
    if (backend->IsHeadless())
        return backend->Capture(last, out, error);
    if (!haveLast)
    {
        error = "no frame has been drawn yet";
        return false;
    }
    return backend->Capture(last, out, error);
}

bool SceneRenderer::CountLastFrame(FragmentCounts& out, std::string& error)
{
    if (!backend->IsHeadless() && !haveLast)
    {
        error = "no frame has been drawn yet";
        return false;
    }
    return backend->CountFragments(last, out, error);
}

bool SceneRenderer::SaveScreenshot(const std::string& path, std::string& error)
{
    Image image;
    if (!CaptureLastFrame(image, error))
        return false;
    if (!PngWriter::Write(path, image, error))
        return false;
    Log::Info(Str("Screenshot saved to ", path));
    return true;
}

std::string SceneRenderer::NextScreenshotPath(const std::string& folder)
{
    namespace fs = std::filesystem;
    fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    for (int n = 1;; ++n)
    {
        fs::path p = dir / Str("swirl-", n, ".png");
        std::error_code ec;
        if (!fs::exists(p, ec))
            return p.string();
    }
}

} // namespace swirl
