/*
 * Turns a sprite, or a plain colour, into triangles for the interface draw list. Populate takes
 * the object's rectangle, fits it to the sprite's proportions if asked, and hands it to one of
 * three builders: a single quad, a nine-slice grid or a radial fan. Each builder packs the colour,
 * stops if its alpha is zero, and makes its vertices through MakeVertex, which takes local
 * positions to the screen. Nothing is cached here, so a changed field shows the next time Populate
 * runs.
 */
#include "platform/ui/UiImage.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{
namespace
{
constexpr float PI = 3.14159265358979f;
}

void UiImage::SetFillAmount(float value)
{
    // NaN needs its own test because std::clamp would hand it back unchanged, and it would then
    // reach the vertex positions.
    fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void UiImage::SetNativeSize()
{
    if (RectTransform* rt = GetRectTransform(); rt && sprite)
        rt->SetSize(sprite->Size());
}

void UiImage::Inspect(nlohmann::json& out) const
{
    Graphic::Inspect(out);
    out["sprite"] = sprite ? sprite->name : std::string();
    out["fill"] = fillAmount;
    if (material == ImageMaterial::Silhouette)
        out["material"] = "silhouette";
}

void UiImage::Populate(CanvasPaint& paint) const
{
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    Rect r = rt->GetRect();
    // An empty rectangle has nothing to draw, and its height is a divisor in the aspect test
    // below.
    if (r.width <= 0 || r.height <= 0)
        return;
    float x0 = r.XMin(), y0 = r.YMin(), x1 = r.XMax(), y1 = r.YMax();
    if (preserveAspect && sprite && type != ImageType::Sliced)
    {
        // Largest box of the sprite's shape that fits, centred.
        float aspect = sprite->Aspect();
        // A sprite of aspect 2 in a 300 x 100 rectangle (ratio 3) is limited by height: it becomes
        // 200 wide with 50 free on either side. In a 100 x 100 rectangle it is limited by width
        // and becomes 50 high.
        if (r.width / r.height > aspect)
        {
            float w = r.height * aspect;
            x0 = r.Center().x - w * 0.5f;
            x1 = x0 + w;
        }
        else
        {
            float h = r.width / aspect;
            y0 = r.Center().y - h * 0.5f;
            y1 = y0 + h;
        }
    }
    const Matrix4& m = rt->LocalToWorld();
    // A sliced image without a sprite or a border falls through to the plain stretched quad below.
    if (type == ImageType::Sliced && sprite && sprite->border.Any())
    {
        AddSliced(paint, m, x0, y0, x1, y1);
        return;
    }
    if (type != ImageType::Filled)
    {
        AddSimple(paint, m, x0, y0, x1, y1, 0, 0, 1, 1);
        return;
    }
    if (fillAmount <= 0)
        return;
    switch (fillMethod)
    {
    case FillMethod::Horizontal:
    {
        // The rectangle and the sprite fractions are cut by the same amount, so the picture is
        // uncovered rather than squeezed. A fill of 0.25 from the right on a 100-wide image draws
        // x 75 to 100 with u 0.75 to 1.
        if (fillOrigin == Left)
            AddSimple(paint, m, x0, y0, x0 + (x1 - x0) * fillAmount, y1, 0, 0, fillAmount, 1);
        else
            AddSimple(paint, m, x1 - (x1 - x0) * fillAmount, y0, x1, y1, 1 - fillAmount, 0, 1, 1);
        return;
    }
    case FillMethod::Vertical:
    {
        if (fillOrigin == Bottom)
            AddSimple(paint, m, x0, y0, x1, y0 + (y1 - y0) * fillAmount, 0, 0, 1, fillAmount);
        else
            AddSimple(paint, m, x0, y1 - (y1 - y0) * fillAmount, x1, y1, 0, 1 - fillAmount, 1, 1);
        return;
    }
    case FillMethod::Radial360:
        AddRadial(paint, m, x0, y0, x1, y1);
        return;
    }
}

namespace
{
const std::shared_ptr<Texture>& TextureOf(const std::shared_ptr<const Sprite>& sprite)
{
    // The function returns a reference, so the null texture has to be an object that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    return sprite ? sprite->texture : none;
}

UiTextureMode ModeOf(ImageMaterial material)
{
    UiTextureMode mode;
    mode.silhouette = material == ImageMaterial::Silhouette;
    return mode;
}

UiDrawList::Vertex MakeVertex(const CanvasPaint& paint, const Matrix4& m, float x, float y, Vector2 uv,
                              const std::uint8_t rgba[4])
{
    UiDrawList::Vertex v{};
    Vector2 p = paint.ToScreen(m, x, y);
    v.x = p.x;
    v.y = p.y;
    v.u = uv.x;
    v.v = uv.y;
    std::copy(rgba, rgba + 4, v.rgba);
    return v;
}

Vector2 UvOf(const std::shared_ptr<const Sprite>& sprite, float fx, float fy)
{
    // Without a sprite there is no atlas area to map into, so the fractions serve as they are.
    return sprite ? sprite->Uv(fx, fy) : Vector2{fx, fy};
}
} // namespace

void UiImage::AddSimple(CanvasPaint& paint, const Matrix4& m, float x0, float y0, float x1, float y1,
                        float u0, float v0, float u1, float v1) const
{
    // (u0, v0)-(u1, v1) are fractions of the sprite, y up.
    std::uint8_t rgba[4];
    UiDrawList::PackColor(DrawColor(paint), rgba);
    if (rgba[3] == 0)
        return;
    UiDrawList::Vertex q[4] = {MakeVertex(paint, m, x0, y0, UvOf(sprite, u0, v0), rgba),
                               MakeVertex(paint, m, x1, y0, UvOf(sprite, u1, v0), rgba),
                               MakeVertex(paint, m, x1, y1, UvOf(sprite, u1, v1), rgba),
                               MakeVertex(paint, m, x0, y1, UvOf(sprite, u0, v1), rgba)};
    // Two triangles share the diagonal from corner 0 to corner 2, both in the same winding.
    static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    paint.list.AddTriangles(q, 4, QUAD, 6, TextureOf(sprite), paint.clip, ModeOf(material));
    if (coversScreen && paint.clip.w == 0 && material == ImageMaterial::None)
        paint.list.MarkCover(q);
}

void UiImage::AddSliced(CanvasPaint& paint, const Matrix4& m, float x0, float y0, float x1, float y1) const
{
    std::uint8_t rgba[4];
    UiDrawList::PackColor(DrawColor(paint), rgba);
    if (rgba[3] == 0)
        return;
    const SpriteBorder& b = sprite->border;
    // A multiplier of zero or less counts as 1, which keeps the divisions below valid.
    float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    // A rectangle smaller than its borders shrinks them in proportion rather than folding over.
    float w = x1 - x0, h = y1 - y0;
    // Borders of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
    // column has no width. The two axes shrink independently.
    if (left + right > w && left + right > 0)
    {
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0)
    {
        float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    float xs[4] = {x0, x0 + left, x1 - right, x1};
    float ys[4] = {y0, y0 + bottom, y1 - top, y1};
    float sw = static_cast<float>(sprite->width), sh = static_cast<float>(sprite->height);
    // The sprite fractions come from the full borders, not the shrunk ones, so a squeezed border
    // still shows its whole part of the sprite.
    float fx[4] = {0, b.left / sw, 1 - b.right / sw, 1};
    float fy[4] = {0, b.bottom / sh, 1 - b.top / sh, 1};
    UiDrawList::Vertex verts[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            verts[j * 4 + i] = MakeVertex(paint, m, xs[i], ys[j], sprite->Uv(fx[i], fy[j]), rgba);
    std::uint32_t idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // Here a is the cell's bottom-left vertex in rows of four. The middle cell has a = 5
            // and uses vertices 5, 6, 10 and 9. Nine cells of six indices fill idx exactly.
            auto a = static_cast<std::uint32_t>(j * 4 + i);
            std::uint32_t quad[6] = {a, a + 1, a + 5, a, a + 5, a + 4};
            for (std::uint32_t k : quad)
                idx[n++] = k;
        }
    paint.list.AddTriangles(verts, 16, idx, 54, TextureOf(sprite), paint.clip, ModeOf(material));
}

void UiImage::AddRadial(CanvasPaint& paint, const Matrix4& m, float x0, float y0, float x1, float y1) const
{
    std::uint8_t rgba[4];
    UiDrawList::PackColor(DrawColor(paint), rgba);
    if (rgba[3] == 0)
        return;
    // The sweep is worked out on the square [-1, 1]^2 and stretched onto the rectangle, so half a fill
    // is always half the picture, whatever its shape.
    static constexpr float START[4] = {-PI / 2, 0, PI / 2, PI}; // Bottom, Right, Top, Left
    // Clamping keeps an out-of-range fillOrigin inside the table.
    float start = START[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = fillAmount * 2 * PI;

    auto boundary = [](float a)
    {
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees gives (1, 1), 30 degrees gives about (1, 0.577). The clamp removes rounding
        // overshoot.
        float c = std::cos(a), s = std::sin(a);
        float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
        return Vector2{std::clamp(c * k, -1.0f, 1.0f), std::clamp(s * k, -1.0f, 1.0f)};
    };
    // A full turn needs six points: the start, four corners and the end. The loop's limit of 7
    // always leaves a slot for the end point.
    Vector2 points[8];
    int count = 0;
    points[count++] = boundary(start);
    // Corners sit at 45 + 90k degrees; add the ones the sweep passes, in sweep order.
    for (int k = 0; k < 8 && count < 7; ++k)
    {
        // Offset of the k-th corner after the start along the sweep direction.
        float first = std::fmod((dir > 0 ? (PI / 4 - start) : (start - PI / 4)) + 8 * PI, PI / 2);
        // Adding 8 * PI kept the fmod argument positive, so first is never negative. Clockwise
        // from the bottom, first is 45 degrees and the corners follow at 45, 135, 225 and 315; a
        // half fill takes the first two and ends at 180.
        float offset = first + static_cast<float>(k) * PI / 2;
        if (offset <= 1e-5f)
            continue;
        // A corner that coincides with the end point would only add a triangle without area.
        if (offset >= sweep - 1e-5f)
            break;
        points[count++] = boundary(start + dir * offset);
    }
    points[count++] = boundary(start + dir * sweep);

    UiDrawList::Vertex verts[9];
    auto place = [&](Vector2 n)
    {
        float fx = (n.x + 1) * 0.5f, fy = (n.y + 1) * 0.5f;
        return MakeVertex(paint, m, x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy, UvOf(sprite, fx, fy), rgba);
    };
    // Vertex 0 is the centre that the triangles share, so points[i] becomes vertex i + 1.
    verts[0] = place({0, 0});
    for (int i = 0; i < count; ++i)
        verts[i + 1] = place(points[i]);
    std::uint32_t idx[24];
    int n = 0;
    // Neighbouring boundary points form one triangle with the centre, so count points give count -
    // 1 triangles.
    for (int i = 1; i < count; ++i)
    {
        idx[n++] = 0;
        idx[n++] = static_cast<std::uint32_t>(i);
        idx[n++] = static_cast<std::uint32_t>(i + 1);
    }
    paint.list.AddTriangles(verts, static_cast<std::size_t>(count + 1), idx, static_cast<std::size_t>(n),
                            TextureOf(sprite), paint.clip, ModeOf(material));
}

} // namespace swirl
