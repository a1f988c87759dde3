/*
 * Packs small pictures into shared page textures and hands out sprites that point at their place.
 * Add reserves a padded slot on the first page with room, paints inside it, spreads the edge
 * pixels into the padding and marks the slot changed. Pages and packers grow and are cleared
 * together, so one index serves both, and each sprite records that index beside its page texture.
 */
#include "platform/ui/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <cstring>

namespace swirl
{
namespace
{
// Four bytes per pixel, row after row: (3, 2) on a 16-wide page starts at byte (2 * 16 + 3) * 4 =
// 140. Coordinates are not checked here.
std::uint8_t* PixelAt(Texture& t, int x, int y)
{
    return t.Pixels().data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) + static_cast<std::size_t>(x)) *
               4;
}
} // namespace

SpriteAtlas::SpriteAtlas(int size) : pageSize(std::max(16, size)) {}

void SpriteAtlas::AddPage()
{
    pages.push_back(std::make_shared<Texture>(pageSize, pageSize, TextureFormat::Rgba8));
    packers.emplace_back(pageSize, pageSize);
}

std::shared_ptr<Sprite> SpriteAtlas::Add(std::string name, int width, int height, const PaintFunction& paint,
                                         SpriteBorder border)
{
    // Padding counts against the page as well: a 60 x 30 sprite takes a 64 x 34 slot.
    int paddedW = width + 2 * PADDING, paddedH = height + 2 * PADDING;
    if (width <= 0 || height <= 0 || paddedW > pageSize || paddedH > pageSize)
    {
        Log::Error(Str("Sprite atlas: sprite \"", name, "\" of ", width, " x ", height,
                       " pixels does not fit a page of ", pageSize, " pixels; it is left out"));
        return nullptr;
    }
    // The packer thinks in rows from the top; the page's rows count from the bottom, which only mirrors
    // where the slots land.
    PixelRect slot;
    std::size_t pageIndex = 0;
    for (; pageIndex < packers.size(); ++pageIndex)
        if (packers[pageIndex].Pack(paddedW, paddedH, slot))
            break;
    if (pageIndex == packers.size())
    {
        AddPage();
        packers.back().Pack(paddedW, paddedH, slot);
    }
    Texture& page = *pages[pageIndex];
    PixelRect inner{slot.x + PADDING, slot.y + PADDING, width, height};
    // The painter starts at the sprite's own corner, but its row stride is that of the whole page,
    // in bytes.
    SpritePainter painter(PixelAt(page, inner.x, inner.y), page.Width() * 4, width, height);
    if (paint)
        paint(painter);
    Extrude(page, inner);
    // Comes after painting and extrusion and covers the padded slot, so the copied edge pixels are
    // part of the change.
    page.MarkRegionChanged(slot.x, slot.y, slot.width, slot.height);

    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = pages[pageIndex];
    sprite->page = static_cast<int>(pageIndex);
    sprite->x = inner.x;
    sprite->y = inner.y;
    sprite->width = width;
    sprite->height = height;
    float inv = 1.0f / static_cast<float>(pageSize);
    sprite->uvMin = {static_cast<float>(inner.x) * inv, static_cast<float>(inner.y) * inv};
    sprite->uvMax = {static_cast<float>(inner.Right()) * inv, static_cast<float>(inner.Bottom()) * inv};
    sprite->border = border;
    // For a name already present this only swaps the map entry: the earlier sprite lives on for
    // its holders and its slot stays taken.
    sprites[std::move(name)] = sprite;
    return sprite;
}

void SpriteAtlas::Extrude(Texture& page, const PixelRect& r)
{
    // Copy the edge columns and then the edge rows (corners included) outwards into the padding.
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int k = 1; k <= PADDING; ++k)
        {
            std::memcpy(PixelAt(page, r.x - k, y), PixelAt(page, r.x, y), 4);
            std::memcpy(PixelAt(page, r.Right() - 1 + k, y), PixelAt(page, r.Right() - 1, y), 4);
        }
    // Each row copy includes the side padding filled by the loop above, which is how the corners
    // get their colour; the columns therefore have to go first.
    auto rowBytes = static_cast<std::size_t>(r.width + 2 * PADDING) * 4;
    for (int k = 1; k <= PADDING; ++k)
    {
        std::memcpy(PixelAt(page, r.x - PADDING, r.y - k), PixelAt(page, r.x - PADDING, r.y), rowBytes);
        std::memcpy(PixelAt(page, r.x - PADDING, r.Bottom() - 1 + k),
                    PixelAt(page, r.x - PADDING, r.Bottom() - 1), rowBytes);
    }
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const
{
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

void SpriteAtlas::RegisterAll(ResourceStore& store) const
{
    for (const auto& [name, sprite] : sprites)
        store.RegisterData<Sprite>(name, sprite);
}

Color SpriteAtlas::PixelOf(const Sprite& sprite, int x, int y) const
{
    // The sprite has to belong to this atlas: its page number is looked up here, and at() throws
    // when it is out of range.
    const std::uint8_t* p = PixelAt(*Page(sprite.page), sprite.x + x, sprite.y + y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void SpriteAtlas::Clear()
{
    // Sprites still held elsewhere keep their page texture alive through their own shared pointer.
    pages.clear();
    packers.clear();
    sprites.clear();
}

} // namespace swirl
