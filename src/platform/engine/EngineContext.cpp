/*
 * Builds eight of the context's services up front and leaves the text engine and glyph pages null
 * until their getters are first called, so a run that never asks for them never makes them.
 */
#include "platform/engine/EngineContext.h"

#include "platform/camera/CameraRegistry.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/DemolitionFeed.h"
#include "platform/render/DisplayRequest.h"
#include "platform/render/GlyphTextures.h"
#include "platform/resources/ResourceStore.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/TextEngine.h"
#include "platform/window/Screen.h"

namespace swirl
{

EngineContext::EngineContext()
    : input(std::make_unique<Input>()), screen(std::make_unique<Screen>()),
      random(std::make_unique<Random>()), resources(std::make_unique<ResourceStore>()),
      preferences(std::make_unique<PreferenceStore>()), display(std::make_unique<DisplayRequest>()),
      cameras(std::make_unique<CameraRegistry>()), demolitions(std::make_unique<DemolitionFeed>())
{
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
EngineContext::~EngineContext()
{
    // The glyph pages mirror the text engine's atlas: they go before it.
    glyphs.reset();
    // The other services are still alive here; they go after this body, in reverse order of
    // declaration.
    textEngine.reset();
}

SpriteAtlas& EngineContext::GetAtlas()
{
    return resources->Atlas();
}

TextEngine& EngineContext::GetTextEngine()
{
    // If construction throws, the pointer stays null and the next call tries again.
    if (!textEngine)
        textEngine = std::make_unique<TextEngine>();
    return *textEngine;
}

GlyphTextures& EngineContext::GetGlyphs()
{
    if (!glyphs)
        glyphs = std::make_unique<GlyphTextures>();
    return *glyphs;
}

} // namespace swirl
