#include "platform/ui/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <cstring>

namespace swirl
{

SpriteAtlas::SpriteAtlas(int size) : pageSize(std::max(16, size)) {}

SpriteAtlas& SpriteAtlas::Shared()
{
    static SpriteAtlas atlas;
    return atlas;
}

void SpriteAtlas::AddPage()
{
    auto page = std::make_unique<Page>();
    page->width = page->height = pageSize;
    page->pixels.assign(static_cast<std::size_t>(pageSize) * static_cast<std::size_t>(pageSize) * 4, 0);
    pages.push_back(std::move(page));
    packers.emplace_back(pageSize, pageSize);
}

std::shared_ptr<Sprite> SpriteAtlas::Add(std::string name, int width, int height, const PaintFunction& paint,
                                         SpriteBorder border)
{
    int paddedW = width + 2 * PADDING, paddedH = height + 2 * PADDING;
    if (width <= 0 || height <= 0 || paddedW > pageSize || paddedH > pageSize)
    {
        Log::Error(Str("Sprite atlas: sprite \"", name, "\" of ", width, " x ", height,
                       " pixels does not fit a page of ", pageSize, " pixels; it is left out"));
        return nullptr;
    }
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
    Page& page = *pages[pageIndex];
    PixelRect inner{slot.x + PADDING, slot.y + PADDING, width, height};
    std::uint8_t* topLeft =
        page.pixels.data() + (static_cast<std::size_t>(inner.y) * static_cast<std::size_t>(page.width) +
                              static_cast<std::size_t>(inner.x)) *
                                 4;
    SpritePainter painter(topLeft, page.width * 4, width, height);
    if (paint)
        paint(painter);
    Extrude(page, inner);
    ++page.version;
    ++version;

    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->page = static_cast<int>(pageIndex);
    sprite->x = inner.x;
    sprite->y = inner.y;
    sprite->width = width;
    sprite->height = height;
    float inv = 1.0f / static_cast<float>(pageSize);
    sprite->uvTopLeft = {static_cast<float>(inner.x) * inv, static_cast<float>(inner.y) * inv};
    sprite->uvBottomRight = {static_cast<float>(inner.Right()) * inv,
                             static_cast<float>(inner.Bottom()) * inv};
    sprite->border = border;
    sprites[std::move(name)] = sprite;
    return sprite;
}

void SpriteAtlas::Extrude(Page& page, const PixelRect& r)
{
    // Copy the edge rows and columns outwards into the padding.
    auto px = [&](int x, int y)
    {
        return page.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                                     static_cast<std::size_t>(x)) *
                                        4;
    };
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int k = 1; k <= PADDING; ++k)
        {
            std::memcpy(px(r.x - k, y), px(r.x, y), 4);
            std::memcpy(px(r.Right() - 1 + k, y), px(r.Right() - 1, y), 4);
        }
    for (int k = 1; k <= PADDING; ++k)
    {
        std::memcpy(px(r.x - PADDING, r.y - k), px(r.x - PADDING, r.y),
                    static_cast<std::size_t>(r.width + 2 * PADDING) * 4);
        std::memcpy(px(r.x - PADDING, r.Bottom() - 1 + k), px(r.x - PADDING, r.Bottom() - 1),
                    static_cast<std::size_t>(r.width + 2 * PADDING) * 4);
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
    const Page& page = GetPage(sprite.page);
    int row = sprite.y + sprite.height - 1 - y;
    const std::uint8_t* p =
        page.pixels.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(page.width) +
                              static_cast<std::size_t>(sprite.x + x)) *
                                 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void SpriteAtlas::Clear()
{
    pages.clear();
    packers.clear();
    sprites.clear();
    ++version;
}

} // namespace swirl
