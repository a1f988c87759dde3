#pragma once

#include "platform/core/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace swirl
{

class EngineContext;
class Camera;
class Material;
class ParticleSystem;
class Renderer;
class Scene;
class SpriteRenderer;
class TextRenderer;
class TrailRenderer;
class Transform;

// Turns the scene into a frame: finds the main camera, gathers every active renderer, sprite, particle
// system and trail (one gatherer for each kind), groups them into as few draw calls as it can (one
// batcher for opaque shapes, one for transparent things, one for world text), and hands the list to the
// backend. Everything a frame is built in is kept for the next, so a warm renderer allocates nothing.
//
// Grouping: meshes shown by several renderers (instancingThreshold or more) draw instanced, one call per
// mesh; small meshes shown once or twice (wall fragments) are joined into one buffer in their own space,
// each placed on the GPU by a small record of its part. Colours travel with each object, so renderers with
// different materials still share a call. Transparent things are sorted back to front, and neighbours of the
// same kind join up.
class SceneRenderer
{
public:
    explicit SceneRenderer(std::unique_ptr<RenderBackend> backend = nullptr);
    ~SceneRenderer();

    RenderBackend& Backend() { return *backend; }

    /// 2D triangles for the coming frame, drawn over the 3D picture. Fill it before Render; it is emptied
    /// once the frame is drawn. Render appends the scene's interface (its UiOverlay system) to it.
    UiDrawList& Ui() { return frame.ui; }

    /// Draws the scene as the main camera sees it into a picture of width x height pixels (not presented):
    /// the 3D view at the resolution DisplayRequest asks for (at most the picture's), the canvas at the
    /// picture's. Without `draw` the frame is built and kept as the last one (a screenshot draws it) but
    /// nothing is drawn.
    void Render(Scene& scene, int width, int height, bool draw = true);
    /// Builds the frame's draw list without drawing (tests and benchmarks look at it). Records trail points.
    void Collect(Scene& scene, int width, int height, DrawList& out);
    /// The list the last Render drew.
    const DrawList& LastFrame() const { return last; }

    const RenderStats& Stats() const { return stats; }
    /// The frame loop reports how long the simulation step took.
    void SetSimulationTime(double milliseconds) { stats.simulationMs = milliseconds; }

    /// Saves the last drawn frame as a PNG; false with a reason (headless, nothing drawn yet, bad path).
    bool SaveScreenshot(const std::string& path, std::string& error);
    /// The last drawn frame as a picture.
    bool CaptureLastFrame(Image& out, std::string& error);
    /// The fragments the last drawn frame shades, pass by pass (drawn again off screen); false with a reason
    /// (headless, nothing drawn yet).
    bool CountLastFrame(FragmentCounts& out, std::string& error);
    /// "swirl-<number>.png": the first name not yet taken in the folder.
    static std::string NextScreenshotPath(const std::string& folder);

    /// The camera that draws: the Camera on the object tagged "MainCamera", else the first one found.
    static Camera* FindMainCamera(Scene& scene);

    /// Height of the ground under a point, for blob shadows (flat ground at y = 0 when unset).
    std::function<float(Vector3)> groundHeight;
    /// Meshes shown by this many renderers or more are instanced rather than merged.
    int instancingThreshold = 4;
    /// Meshes with more vertices than this are never merged.
    std::size_t mergeVertexLimit = 600;
    /// A canvas cover at least this opaque lets the picture under it be kept once it stands still: what
    /// moves behind it shows through too faintly to be missed.
    float coverKeepAlpha = 0.9f;

private:
    struct FrameWork;
    struct CachedColors
    {
        std::uint32_t generation = 0;
        std::uint32_t version = 0;
        ToonColors colors;
        ToonPattern pattern{};
        Color main;
        bool ring = false;
        Color ringBack;
        float ringArc = 360.0f;
        float ringInner = 0.72f;
    };
    // How often a mesh shows in the frame being built, and its instanced batches (by outline kind).
    struct MeshTally
    {
        std::uint32_t generation = 0;
        std::uint64_t frame = 0;
        int uses = 0;
        int batch[3] = {-1, -1, -1};
    };
    /// The material's packed colours, marks and sprite values, worked out again when it changes.
    const CachedColors& CacheOf(const Material& material);
    /// FindMainCamera, remembered while its answer still holds.
    Camera* MainCamera(Scene& scene);

    // One frame, in order: the view, the gatherers (one per kind of renderer), the batchers.
    void BeginFrame(Scene& scene, int width, int height, DrawList& out);
    void GatherScene(Scene& scene);
    void GatherMesh(const Renderer& renderer, Transform& transform);
    void GatherSprite(const SpriteRenderer& sprite);
    void GatherParticles(const ParticleSystem& particles);
    void GatherTrail(TrailRenderer& trail);
    void GatherText(TextRenderer& label);
    void BatchOpaque(DrawList& out);
    void BatchTransparent(DrawList& out);
    void BatchText(EngineContext& engine, DrawList& out);
    /// Gives each planned transparent batch its spare buffer, the best fit of its kind.
    static void TakeSpareBatches(FrameWork& work, DrawList& out);
    MeshTally& TallyOf(const Mesh& mesh);
    /// Appends the mesh to the batch as one more part, placed by `model` and painted with `colors`.
    static void AppendMerged(const Mesh& mesh, const Matrix4& model, const ToonColors& colors,
                             MergedBatch& batch);
    void AddBlobShadow(const Mesh& mesh, const Matrix4& model, DrawList& out);
    /// Once the canvas is in: keeps the picture under a still, near-opaque cover over the whole frame, or
    /// reuses the one kept last frame when the cover is as it was.
    void DecideCoverPicture(DrawList& list);

    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<FrameWork> work;
    DrawList frame;
    DrawList last;
    bool haveLast = false;
    RenderStats stats;
    Ref<Camera> mainCamera;
    bool cameraWasTagged = false;
    // Kept by the object's slot in the object table: a look-up is an index, and a slot taken over by a
    // new object is told apart by its generation, so nothing has to be swept.
    template <class T> struct SlotTable
    {
        std::vector<T> entries;
        /// The entry of slot `index`, made (default) the first time the slot is seen.
        T& At(std::uint32_t index)
        {
            if (index >= entries.size())
                entries.resize(std::max<std::size_t>(index + 1, entries.size() * 3 / 2));
            return entries[index];
        }
    };
    SlotTable<CachedColors> colorCache;
    SlotTable<MeshTally> meshTallies;
    std::uint64_t tallyFrame = 0;
    ToonColors defaultColors{};
    // The cover the last frame kept the picture under (commands 0: none).
    UiCover keptCover;
    int keptWidth = 0, keptHeight = 0;
};

} // namespace swirl
