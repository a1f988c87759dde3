/*
 * Measures the time between calls and shows it with the renderer's figures in a label. Show is
 * meant to run once per drawn frame, since the gap between two calls is taken as the frame time.
 * Work is done at three rates: timing on every call, the text at most four times a second, and the
 * fragment count at most once a second.
 */
#include "app/StatsOverlay.h"

#include "content/templates/CanvasElements.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"
#include "world/CharInteractor.h"

#include <cstdio>

namespace swirl
{

void StatsOverlay::Show(Scene& scene, SceneRenderer& renderer)
{
    const RenderStats& stats = renderer.Stats();
    auto now = std::chrono::steady_clock::now();
    // A zero time point means no earlier call, so there is no gap to measure yet.
    if (lastFrame.time_since_epoch().count() != 0)
    {
        // Smoothed a little, so one slow frame does not make the figure unreadable.
        double ms = std::chrono::duration<double, std::milli>(now - lastFrame).count();
        // The first gap is taken whole, and later ones weigh a tenth: at 16 ms, one 26 ms frame
        // moves the figure only to 17.
        frameMs = frameMs == 0 ? ms : frameMs * 0.9 + ms * 0.1;
    }
    lastFrame = now;
    Label* shown = label.Get();
    // The reference is empty on the first call and once the label is gone, and then a new canvas
    // is built.
    if (!shown)
    {
        const Screen& screen = scene.Engine().GetScreen();
        Vector2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
        Canvas& canvas = Canvas::Create(scene, "StatsOverlay", size);
        canvas.sortingOrder = 1000;
        RectTransform& rect = canvas::Place(scene, "Figures", canvas.Root(), {0, 1}, {12, -12}, {420, 156});
        shown = &canvas::AddLabel(rect, "", 20, canvas::CREAM);
        shown->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
        label = shown;
    }
    // This must stay below the timing above, or the smoothing would miss frames. A label made just
    // now stays blank if the last text is under 250 ms old.
    if (now - lastShown < std::chrono::milliseconds(250))
        return;
    lastShown = now;
    // Counting draws the frame a second time; once a second keeps that out of the frame times shown.
    if (now - lastCounted >= std::chrono::seconds(1))
    {
        // Stamped before the count, so a failed one also waits a second before the next try.
        lastCounted = now;
        FragmentCounts counts;
        std::string error;
        char line[64] = "";
        if (renderer.CountLastFrame(counts, error))
            std::snprintf(line, sizeof line, "\n%.2fM fragments (%.2fx the pixels)",
                          static_cast<double>(counts.Total()) / 1e6, counts.PerPixel());
        // After a failed count the line is empty, which also clears the previous figure.
        fragments = line;
    }
    std::size_t parts = 0;
    if (GameplayManager* session = RootManager::gameplayManager.Get())
        if (CharInteractor* hole = session->CurrentPlayer().interactor.Get())
            parts = hole->activeSwirlingParts.size();
    char text[200];
    // The fragment line brings its own leading newline, so an empty one leaves no gap. The fps
    // guard covers the first call, when the frame time is still 0; 20 ms gives 50 fps.
    std::snprintf(
        text, sizeof text,
        "frame %.1f ms (%.0f fps)\nsimulation %.2f ms\nrender %.2f ms\n%d draw calls, %d passes%s\n%zu parts",
        frameMs, frameMs > 0 ? 1000.0 / frameMs : 0.0, stats.simulationMs, stats.renderMs, stats.drawCalls,
        stats.passes, fragments.c_str(), parts);
    shown->SetText(text);
}

} // namespace swirl
