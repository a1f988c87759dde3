/*
 * Works out what a frame will cost by walking its batches, leaving out the empty ones as the
 * OpenGL backend does when drawing. Both counts first check for a reused cover picture, which
 * replaces the 3D view and the canvas commands below the cover.
 */
#include "platform/render/DrawList.h"

namespace swirl
{

int DrawList::DrawCallCount() const
{
    if (coverPicture == CoverPicture::Reuse)
    {
        int calls = 1; // the kept picture
        // Commands before this index are already in the kept picture, so they cost nothing again.
        for (std::size_t i = ui.cover.commands; i < ui.commands.size(); ++i)
            calls += ui.commands[i].indexCount > 0 ? 1 : 0;
        return calls;
    }
    int calls = 1; // sky
    for (const auto& b : instanced)
        if (!b.instances.empty())
            calls += b.outline ? 2 : 1;
    for (const auto& b : merged)
        if (!b.indices.empty())
            calls += b.outline ? 2 : 1;
    if (!shadows.empty())
        ++calls;
    for (const auto& t : transparent)
        if (t.kind == TransparentBatch::Kind::Billboards ? !t.billboards.empty() : !t.indices.empty())
            ++calls;
    for (const auto& t : text)
        if (!t.indices.empty())
            ++calls;
    if (ViewIsScaled())
        ++calls;
    for (const auto& c : ui.commands)
        if (c.indexCount > 0)
            ++calls;
    if (coverPicture == CoverPicture::Keep)
        ++calls; // the kept picture shown in the window
    return calls;
}

int DrawList::PassCount() const
{
    if (coverPicture == CoverPicture::Reuse)
    {
        bool over = false;
        for (std::size_t i = ui.cover.commands; i < ui.commands.size(); ++i)
            over = over || ui.commands[i].indexCount > 0;
        return 1 + int(over);
    }
    // Instanced and merged batches share one fill pass and one outline pass, so flags suffice:
    // three outlined batches take six draw calls but two passes.
    bool fills = false, outlines = false;
    for (const auto& b : instanced)
        if (!b.instances.empty())
        {
            fills = true;
            outlines = outlines || b.outline;
        }
    for (const auto& b : merged)
        if (!b.indices.empty())
        {
            fills = true;
            outlines = outlines || b.outline;
        }
    bool transparentThings = false;
    for (const auto& t : transparent)
        transparentThings =
            transparentThings ||
            (t.kind == TransparentBatch::Kind::Billboards ? !t.billboards.empty() : !t.indices.empty());
    bool words = false;
    for (const auto& t : text)
        words = words || !t.indices.empty();
    bool canvas = false;
    for (const auto& c : ui.commands)
        canvas = canvas || c.indexCount > 0;
    return 1 + int(fills) + int(outlines) + int(!shadows.empty()) + int(transparentThings) + int(words) +
           int(ViewIsScaled()) + int(canvas) + int(coverPicture == CoverPicture::Keep);
}

bool DrawList::ViewIsScaled() const
{
    // An unset view size falls back to the window's, so it compares equal and adds no stretch.
    return ViewWidth() != width || ViewHeight() != height;
}

void DrawList::Clear()
{
    instanced.clear();
    merged.clear();
    shadows.clear();
    transparent.clear();
    text.clear();
    ui.Clear();
    // Sizes, matrices, sky, fog and light keep their last values; without a camera the OpenGL
    // backend draws only the sky and the canvas.
    hasCamera = false;
    coverPicture = CoverPicture::None;
}

} // namespace swirl
