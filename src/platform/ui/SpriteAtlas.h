#pragma once

#include "platform/text/SkylinePacker.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpritePainter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class ResourceStore;
class Texture;

// RGBA page textures the interface's pictures are painted into at start-up, on the CPU; the renderer
// uploads a page when its version moves. Every sprite is padded and its edge pixels are copied into the
// padding, so filtering never pulls in a neighbour or a transparent seam, even for sliced sprites.
class SpriteAtlas
{
public:
    using PaintFunction = std::function<void(SpritePainter&)>;

    static constexpr int PADDING = 2;

    explicit SpriteAtlas(int pageSize = 1024);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Packs a `width` x `height` sprite, lets `paint` draw it (onto transparent pixels) and returns it.
    /// A name already present is replaced by the new picture. Sizes beyond a page are refused (null,
    /// logged).
    std::shared_ptr<Sprite> Add(std::string name, int width, int height, const PaintFunction& paint,
                                SpriteBorder border = {});
    /// The sprite of that name, or null.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    /// Every sprite, by name.
    const std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Sprites() const { return sprites; }
    /// Registers every sprite in the store under its own name (ResourceStore::RegisterData<Sprite>).
    void RegisterAll(ResourceStore& store) const;

    int PageCount() const { return static_cast<int>(pages.size()); }
    const std::shared_ptr<Texture>& Page(int index) const
    {
        return pages.at(static_cast<std::size_t>(index));
    }
    /// The colour of a sprite's pixel (x from the left, y from the bottom), for checks.
    Color PixelOf(const Sprite& sprite, int x, int y) const;

    /// Forgets every sprite and page.
    void Clear();

private:
    void AddPage();
    static void Extrude(Texture& page, const PixelRect& r);

    int pageSize;
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<SkylinePacker> packers;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

} // namespace swirl
