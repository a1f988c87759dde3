#pragma once

namespace swirl
{

class Scene;
class UiDrawList;

// What is drawn over the 3D picture in window pixels: the interface. The scene system that is one (the
// canvas system) hands the renderer its triangles every frame, so the renderer needs to know nothing of
// canvases, layout or widgets.
class UiOverlay
{
public:
    virtual ~UiOverlay() = default;
    /// Lays out and appends this frame's 2D triangles to the list, after what it holds already.
    virtual void AppendOverlay(const Scene& scene, UiDrawList& list) = 0;
};

} // namespace swirl
