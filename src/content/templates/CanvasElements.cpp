/*
 * Shared helpers that build canvas pieces in code. A template places a rectangle, looks up a
 * sprite, then adds an image or label to that rectangle; each helper returns a reference to what
 * it made, so calls can be nested and the result adjusted afterwards.
 */
#include "content/templates/CanvasElements.h"

#include "core/LocalizedText.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

namespace swirl::canvas
{

RectTransform& Place(Scene& scene, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos,
                     Vector2 size)
{
    RectTransform& r = RectTransform::Create(scene, name, &parent);
    r.Place(anchor, pos, size);
    return r;
}

std::shared_ptr<const Sprite> RequiredSprite(const Scene& scene, const std::string& path)
{
    // Checked before the store is asked, so an image without a picture is allowed while a wrong
    // name still throws.
    if (path.empty())
        return nullptr;
    return scene.Engine().GetResources().GetData<Sprite>(path);
}

std::shared_ptr<const Sprite> OptionalSprite(const Scene& scene, const std::string& path)
{
    ResourceStore& store = scene.Engine().GetResources();
    // HasData comes first because GetData throws for a path that is not registered.
    return store.HasData(path) ? store.GetData<Sprite>(path) : nullptr;
}

UiImage& AddImage(RectTransform& rect, std::shared_ptr<const Sprite> sprite, Color color, ImageFit fit)
{
    UiImage& image = rect.GetGameObject().AddComponent<UiImage>();
    if (sprite)
        image.SetSprite(std::move(sprite));
    image.SetColor(color);
    // Stretch has no branch: the image keeps the type and aspect setting it was created with.
    if (fit == ImageFit::Sliced)
        image.type = ImageType::Sliced;
    else if (fit == ImageFit::PreserveAspect)
        image.preserveAspect = true;
    return image;
}

Label& AddLabel(RectTransform& rect, const std::string& text, float fontSize, Color color)
{
    Label& label = rect.GetGameObject().AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetOutlineColor(INK);
    label.SetOutlineWidth(0.12f);
    return label;
}

Label& Localize(Label& label, std::string_view key)
{
    LocalizedText::Show(label, key);
    return label;
}

} // namespace swirl::canvas
