#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string_view>

namespace swirl
{

enum class ImageType
{
    Simple, ///< the sprite stretched over the rectangle
    Sliced, ///< nine-slice: the sprite's border keeps its size, the middle stretches
    Filled, ///< only part of it drawn, by fill amount (bars, radial timers)
};

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial360, ///< a sweep about the centre, a full turn at fill amount 1
};

// How an image's sprite is shaded instead of its own colours.
enum class ImageMaterial
{
    None,       ///< the sprite's colours times the image colour
    Silhouette, ///< the sprite's shape filled with the image colour
};

// An interface picture: a sprite from the atlas, or plain colour without one. The colour (alpha
// included) multiplies the sprite; a material override shades the sprite differently (its silhouette).
class UiImage : public Graphic
{
public:
    const char* TypeName() const override { return "Image"; }
    void Inspect(nlohmann::json& out) const override;
    void Populate(CanvasPaint& paint) const override;

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value) { sprite = std::move(value); }

    // Where a fill starts (the value of fillOrigin for each method).
    enum OriginHorizontal
    {
        Left = 0,
        Right = 1,
    };
    enum OriginVertical
    {
        Bottom = 0,
        Top = 1,
    };
    enum Origin360
    {
        Origin360Bottom = 0,
        Origin360Right = 1,
        Origin360Top = 2,
        Origin360Left = 3,
    };

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// Radial fills sweep clockwise when true.
    bool fillClockwise = true;
    /// Keeps the sprite's width-to-height ratio inside the rectangle (centred), for Simple and Filled.
    bool preserveAspect = false;
    /// A dimmer over the whole screen, its sprite solid (or none): while it covers the screen unclipped,
    /// the renderer may keep the picture under it once it stands still, rather than draw what it hides
    /// every frame (see SceneRenderer). Simple images only.
    bool coversScreen = false;
    /// Sprite pixels per canvas unit of the sliced border (2 draws the border at half size).
    float pixelsPerUnitMultiplier = 1;

    float GetFillAmount() const { return fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float value);

    ImageMaterial GetMaterialOverride() const { return material; }
    void SetMaterialOverride(ImageMaterial value) { material = value; }
    /// Back to the sprite's own colours.
    void RemoveMaterialOverride() { material = ImageMaterial::None; }
    bool HasMaterialOverride() const { return material != ImageMaterial::None; }

    /// Sets the rectangle's size to the sprite's pixel size (canvas units).
    void SetNativeSize();

private:
    void AddSimple(CanvasPaint& paint, const Matrix4& m, float x0, float y0, float x1, float y1, float u0,
                   float v0, float u1, float v1) const;
    void AddSliced(CanvasPaint& paint, const Matrix4& m, float x0, float y0, float x1, float y1) const;
    void AddRadial(CanvasPaint& paint, const Matrix4& m, float x0, float y0, float x1, float y1) const;

    std::shared_ptr<const Sprite> sprite;
    float fillAmount = 1;
    ImageMaterial material = ImageMaterial::None;
};

} // namespace swirl
