#pragma once

#include "platform/core/Object.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <vector>

namespace swirl
{

class Canvas;
class RectTransform;

enum class ScreenOrientationMode
{
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
};

// What the safe-area frame reads of the screen each frame.
struct SafeAreaScreen
{
    ScreenOrientationMode orientation = ScreenOrientationMode::Portrait;
    Vector2 resolution;  ///< width, height in pixels
    Rect safeArea;       ///< the unobstructed part, pixels, origin bottom-left
    bool mobile = false; ///< a phone or tablet, where the device turns the screen
};

// Keeps the interface inside the screen's safe area (clear of notches, rounded corners and system bars):
// sits on a canvas and anchors the canvas's direct child "SafeArea" to the safe area's share of the
// canvas, so every section placed under it stays visible. The first instance alive also watches the
// screen for a new orientation, resolution or safe area and tells listeners.
class UISafeArea : public Behaviour
{
public:
    const char* TypeName() const override { return "UISafeArea"; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Re-anchors "SafeArea" from the screen's safe area and the canvas's pixel rectangle.
    void ApplySafeArea();

    Canvas* canvas = nullptr;
    RectTransform* rectTransform = nullptr;
    Ref<RectTransform> safeAreaTransform;

    // Shared by every instance.
    static std::vector<Ref<UISafeArea>> helpers;
    static UiEvent<> OnResolutionOrOrientationChanged;
    static bool screenChangeVarsInitialized;
    static ScreenOrientationMode lastOrientation;
    static Vector2 lastResolution;
    static Rect lastSafeArea;

    /// Where the screen is read from; unset, the scene's screen (a desktop window).
    static std::function<SafeAreaScreen()> screenSource;
    SafeAreaScreen CurrentScreen() const;
    /// Back to the values before any instance existed (tests, relaunch), listeners dropped.
    static void ResetSharedState();
};

} // namespace swirl
