#pragma once

// The pieces every canvas template is built from: a placed rectangle, an image on it, an outlined label
// on it, and the interface's shared palette. Each template keeps its own rule for which pictures slice.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace swirl
{

class Label;
class RectTransform;
class Scene;
struct Sprite;
class Transform;
class UiImage;

namespace canvas
{

// The interface's palette: soft pastels with a dark ink outline, like the toon world.
inline constexpr Color INK{0.18f, 0.16f, 0.3f, 1};
inline constexpr Color CREAM{1, 0.98f, 0.94f, 1};
inline constexpr Color SHADOW{0.1f, 0.08f, 0.2f, 0.28f};
inline constexpr Color TRACK{0.86f, 0.84f, 0.95f, 1};
inline constexpr Color LILAC{0.62f, 0.52f, 0.95f, 1};
inline constexpr Color MINT{0.42f, 0.86f, 0.62f, 1};
inline constexpr Color PEACH{1, 0.66f, 0.45f, 1};

// How an image fills its rectangle.
enum class ImageFit
{
    Stretch,        // the whole rectangle (plain fills, covers, bars)
    PreserveAspect, // as large as fits without distorting the picture
    Sliced          // a nine-sliced panel: corners kept, middle stretched
};

// A child rectangle of `parent` anchored at `anchor`, at `pos` from it, of `size`.
RectTransform& Place(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                     Vector2 size);

// The sprite registered under `path`; an empty path gives none, a missing sprite throws ResourceNotFound
// (a template that names a picture nobody painted is a fault to find at start-up).
std::shared_ptr<const Sprite> RequiredSprite(const Scene& scene, const std::string& path);
// The sprite registered under `path`, or none when nothing is (the image then shows its flat colour).
std::shared_ptr<const Sprite> OptionalSprite(const Scene& scene, const std::string& path);

// An image on `rect`: the sprite (if any) tinted `color`, filling the rectangle as `fit` says.
UiImage& AddImage(RectTransform& rect, std::shared_ptr<const Sprite> sprite, Color color, ImageFit fit);

// A label on `rect` with the dark ink outline every caption of the game has.
Label& AddLabel(RectTransform& rect, const std::string& text, float fontSize, Color color);

// Shows the string table's `key` on `label` in the language shown, now and after every switch.
Label& Localize(Label& label, std::string_view key);

} // namespace canvas

} // namespace swirl
