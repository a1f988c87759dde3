#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swirl
{

// Per-object colours of the toon pass, packed to 8 bits as the GPU reads them.
struct ToonColors
{
    std::uint8_t base[4];
    std::uint8_t dim[4];
    std::uint8_t outline[4];
    // x: how far the shade reaches (_ColorDimCurve), y: _TextureImpact, z: outline width (pixels * 32),
    // w: 255 for toon shading, 0 for flat colour.
    std::uint8_t params[4];
};

// A skin's marks (see SurfacePattern), packed to 8 bits: their colour (alpha: how strongly they show) and
// x: kind (0 none), y: marks per metre * 8, z: size of the marks (0..1), w: glow. Only instances carry
// them: the marks are worked out in the part's own space.
struct ToonPattern
{
    std::uint8_t color[4];
    std::uint8_t params[4];
};

struct MeshInstance
{
    float model[16];
    ToonColors colors;
    ToonPattern pattern;
};

// Many copies of one mesh: one instanced draw (and one more for their outline).
struct InstancedBatch
{
    std::shared_ptr<const Mesh> mesh;
    bool outline = false;
    /// The outline is pushed back in depth behind touching surfaces (Renderer::tuckOutline).
    bool tuckOutline = false;
    std::vector<MeshInstance> instances;
};

// Small meshes that appear once or twice each (wall fragments, cut pieces), joined so they draw together.
// Their vertices stay in the mesh's own space and name their part; the GPU places each part by its
// record, so a piece on the move costs one record a frame rather than a transform of every vertex.
struct MergedVertex
{
    float position[3];
    float normal[3];
    float outlineNormal[3];
    /// Which of the batch's parts the vertex belongs to (a whole number, kept as a float for the GPU).
    float part;
};
/// Where one joined piece stands and how it is painted: five 16-byte texels of the GPU's table of parts.
struct MergedPart
{
    float model[16];
    ToonColors colors;
};
struct MergedBatch
{
    bool outline = false;
    bool tuckOutline = false;
    std::vector<MergedVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MergedPart> parts;
};

enum class BlendMode : std::uint8_t
{
    Alpha,
    Additive,
};

// How the billboard shader fills a quad.
enum class BillboardMode : std::uint8_t
{
    Sprite = 0,  // texture times colour
    SoftDot = 1, // round dot fading at the rim, times texture
    Ring = 2,    // arc of a circular band (progress ring)
    Shadow = 3,  // soft dark blob on the ground
};

// A quad placed by its centre and two half-axes in world space.
struct BillboardInstance
{
    float center[3];
    float axisX[3];
    float axisY[3];
    std::uint8_t color[4];
    // Sprite/SoftDot: texture rectangle (x, y, w, h). Ring: the unfilled band's colour.
    float extra[4];
    // x: BillboardMode, y: ring arc in degrees, z: ring inner radius (0..1), w: 1 for additive light
    // (added to what is behind), 0 for alpha blending. Both blend in one call, so a batch of billboards
    // may hold both.
    float params[4];
};

struct ColorVertex
{
    float position[3];
    std::uint8_t color[4];
};

// One step of the transparent pass, drawn back to front after everything opaque.
struct TransparentBatch
{
    enum class Kind : std::uint8_t
    {
        Billboards,
        Triangles,
    };
    Kind kind = Kind::Billboards;
    /// Triangles: how the batch blends. Billboards: Additive when every one in it is additive (each
    /// carries its own way in params.w).
    BlendMode blend = BlendMode::Alpha;
    std::shared_ptr<Texture> texture; // billboards only; null = white
    std::vector<BillboardInstance> billboards;
    std::vector<ColorVertex> vertices; // triangles only
    std::vector<std::uint32_t> indices;
};

// One corner of a letter of world text. The letter's quad samples a glyph atlas page as a signed
// distance field (0.5 on the letter's edge): filled in `color`, with the band out to `outlineEdge` in
// `outline` (outlineEdge 0.5: no outline).
struct TextVertex
{
    float position[3];
    float uv[2];
    std::uint8_t color[4];
    std::uint8_t outline[4];
    float outlineEdge;
};

// All the world text on one atlas page, in one draw: labels far to near, four corners and six indices
// per letter. Drawn after the transparent pass, tested against depth but not writing it.
struct TextBatch
{
    std::shared_ptr<Texture> texture; // the atlas page
    /// Field value change per texel of the page, for edges one screen pixel soft at any distance.
    float fieldPerTexel = 1.0f / 16.0f;
    std::vector<TextVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// What becomes of the picture under the canvas's cover (UiDrawList::cover) this frame.
enum class CoverPicture : std::uint8_t
{
    None,  ///< no cover: everything is drawn
    Keep,  ///< everything is drawn, and the picture up to and including the cover is kept
    Reuse, ///< the kept picture stands in for the 3D view and the canvas up to the cover
};

// Everything one frame draws, collected from the scene without touching the GPU. A backend executes it;
// the counting backend only counts the draw calls it would take.
struct DrawList
{
    /// The window's picture in pixels; the canvas is drawn at this size.
    int width = 0;
    int height = 0;
    /// The 3D view's internal render resolution, at most the window's size (0: the window's). A smaller
    /// view is drawn off screen and stretched over the window before the canvas goes on top.
    int viewWidth = 0;
    int viewHeight = 0;
    bool hasCamera = false;
    Matrix4 view;
    Matrix4 projection;
    Matrix4 viewProjection;
    Vector3 cameraPosition;
    Color skyTop{0.55f, 0.78f, 1.0f, 1.0f};
    Color skyBottom{0.93f, 0.96f, 1.0f, 1.0f};
    Color fogColor{0.93f, 0.96f, 1.0f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
    /// Towards the light.
    Vector3 lightDirection{-0.35f, 0.85f, -0.4f};
    /// Tints of the lit and the shaded sides of solid shapes.
    Color lightColor = Color::White();
    Color ambientColor = Color::White();

    std::vector<InstancedBatch> instanced;
    std::vector<MergedBatch> merged;
    std::vector<BillboardInstance> shadows;
    std::vector<TransparentBatch> transparent;
    std::vector<TextBatch> text;
    UiDrawList ui;
    /// Set by the renderer once the canvas is in: whether the picture under its cover is kept or reused.
    CoverPicture coverPicture = CoverPicture::None;

    /// The draw calls executing this list takes: the sky, a fill and an outline per mesh batch, the
    /// shadows, each transparent batch, each page of world text, the stretch of a smaller view over the
    /// window, each canvas command; reusing the picture under a cover, that picture and the canvas
    /// commands over the cover.
    int DrawCallCount() const;
    /// The passes executing this list takes (each with something to draw): the sky, the opaque fills,
    /// their outlines, the shadows, the transparent things, the world text, the stretch, the canvas;
    /// reusing the picture under a cover, that picture and the canvas over it.
    int PassCount() const;
    /// The 3D view is drawn smaller than the window and stretched over it.
    bool ViewIsScaled() const;
    int ViewWidth() const { return viewWidth > 0 ? viewWidth : width; }
    int ViewHeight() const { return viewHeight > 0 ? viewHeight : height; }
    void Clear();
};

} // namespace swirl
