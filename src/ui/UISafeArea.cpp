/*
 * Fits each canvas's "SafeArea" child to the usable part of the screen and announces changes of
 * resolution or orientation. All instances share one list and one record of the last screen seen.
 * Awake registers an instance and places its frame; afterwards only the first live instance in the
 * list watches the screen, and it updates the frames of all the others.
 */
#include "ui/UISafeArea.h"

#include "platform/engine/EngineContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Screen.h"

#include <algorithm>

namespace swirl
{

std::vector<Ref<UISafeArea>> UISafeArea::helpers;
UiEvent<> UISafeArea::OnResolutionOrOrientationChanged;
bool UISafeArea::screenChangeVarsInitialized = false;
ScreenOrientationMode UISafeArea::lastOrientation = ScreenOrientationMode::LandscapeLeft;
Vector2 UISafeArea::lastResolution{0, 0};
Rect UISafeArea::lastSafeArea{0, 0, 0, 0};
std::function<SafeAreaScreen()> UISafeArea::screenSource;

SafeAreaScreen UISafeArea::CurrentScreen() const
{
    // A source set here replaces the engine's screen entirely, including the mobile flag.
    if (screenSource)
        return screenSource();
    // The desktop build: the window is the screen, and its shape decides the orientation.
    const Screen& screen = GetScene().Engine().GetScreen();
    SafeAreaScreen s;
    s.orientation = screen.Orientation() == ScreenOrientation::Portrait
                        ? ScreenOrientationMode::Portrait
                        : ScreenOrientationMode::LandscapeLeft;
    s.resolution = {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    s.safeArea = screen.SafeArea();
    // Turns off the orientation check in Update, so a reshaped window is reported by the
    // resolution check alone.
    s.mobile = false;
    return s;
}

// Returns the shared state to its initial values; screenSource is left as it is.
void UISafeArea::ResetSharedState()
{
    helpers.clear();
    OnResolutionOrOrientationChanged.RemoveAllListeners();
    screenChangeVarsInitialized = false;
    lastOrientation = ScreenOrientationMode::LandscapeLeft;
    lastResolution = {0, 0};
    lastSafeArea = {0, 0, 0, 0};
}

void UISafeArea::Awake()
{
    if (std::none_of(helpers.begin(), helpers.end(), [this](const Ref<UISafeArea>& h) { return h == this; }))
        helpers.emplace_back(this);
    canvas = GetGameObject().GetComponent<Canvas>();
    rectTransform = RectTransform::Of(GetGameObject());
    safeAreaTransform.Reset();
    // Only direct children are searched, and the first one with the name is used.
    for (Transform* child : GetTransform().Children())
        if (child->Name() == "SafeArea")
        {
            safeAreaTransform = RectTransform::Of(child);
            break;
        }
    // The first instance records the starting screen, so the first Update does not take it for a
    // change.
    if (!screenChangeVarsInitialized)
    {
        SafeAreaScreen s = CurrentScreen();
        lastOrientation = s.orientation;
        lastResolution = s.resolution;
        lastSafeArea = s.safeArea;
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void UISafeArea::ApplySafeArea()
{
    RectTransform* target = safeAreaTransform.Get();
    if (!target || !canvas)
        return;
    // The area is turned into fractions of the canvas. On a 1000 by 2000 canvas, an area at (0,
    // 100) sized 1000 by 1800 gives anchors (0, 0.05) and (1, 0.95). An empty canvas is skipped,
    // as it would divide by zero.
    Rect s = CurrentScreen().safeArea;
    Rect p = canvas->PixelRect();
    if (p.width <= 0 || p.height <= 0)
        return;
    // Only the anchors move: the frame's own offsets are the designer's.
    target->SetAnchors({s.x / p.width, s.y / p.height},
                       {(s.x + s.width) / p.width, (s.y + s.height) / p.height});
}

void UISafeArea::Update()
{
    // Dead entries (an instance destroyed without its last step) never keep the watch.
    helpers.erase(
        std::remove_if(helpers.begin(), helpers.end(), [](const Ref<UISafeArea>& h) { return !h.Get(); }),
        helpers.end());
    // One watcher keeps a change from being announced once per instance. When it goes, its entry
    // is removed and the next in the list takes over.
    if (helpers.empty() || helpers.front() != this)
        return;
    SafeAreaScreen s = CurrentScreen();
    if (s.mobile && s.orientation != lastOrientation)
    {
        // A turn changes the resolution too; recording it here keeps the check below from raising the
        // event a second time.
        lastOrientation = s.orientation;
        lastResolution = s.resolution;
        OnResolutionOrOrientationChanged.Invoke();
    }
    if (!(s.safeArea == lastSafeArea))
    {
        lastSafeArea = s.safeArea;
        // Looping over a copy keeps the iteration valid if the shared list changes meanwhile.
        std::vector<Ref<UISafeArea>> all = helpers;
        for (const Ref<UISafeArea>& h : all)
            if (UISafeArea* area = h.Get())
                area->ApplySafeArea();
    }
    if (s.resolution.x != lastResolution.x || s.resolution.y != lastResolution.y)
    {
        // Recorded before the event, so listeners run with the new size already stored and the
        // next frame stays quiet.
        lastResolution = s.resolution;
        OnResolutionOrOrientationChanged.Invoke();
    }
}

void UISafeArea::OnDestroy()
{
    // Removes this instance and any dead entries with it.
    helpers.erase(std::remove_if(helpers.begin(), helpers.end(),
                                 [this](const Ref<UISafeArea>& h) { return !h || h == this; }),
                  helpers.end());
}

} // namespace swirl
