#pragma once

#include "platform/render/RenderBackend.h"

#include <memory>
#include <string>

namespace swirl
{

// Draws draw lists with OpenGL ES 3.0 (or desktop OpenGL 3.3 core) through libepoxy. Needs the window's
// context to be current when made and whenever it draws. Meshes and textures are uploaded on first use
// and again when their version moves on; GPU copies of objects that went away are freed now and then.
class GlRenderBackend : public RenderBackend
{
public:
    /// gles: the current context is OpenGL ES (shaders say "#version 300 es"), else desktop 3.3 core.
    explicit GlRenderBackend(bool gles);
    ~GlRenderBackend() override;

    /// Compiles the shaders and makes the buffers; false with the compiler's message on failure.
    bool Initialize(std::string& error);

    const char* Name() const override { return "opengl"; }
    bool IsHeadless() const override { return false; }
    int Execute(const DrawList& list) override;
    bool Capture(const DrawList& list, Image& out, std::string& error) override;
    /// Draws the list into an off-screen target whose stencil counts every fragment written, read back
    /// after each pass.
    bool CountFragments(const DrawList& list, FragmentCounts& out, std::string& error) override;

    /// Only a clear of the screen to a colour (the cheapest possible frame, for comparisons).
    void Clear(float r, float g, float b);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace swirl
