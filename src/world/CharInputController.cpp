#include "world/CharInputController.h"

#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"
#include "world/CharMovement.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace swirl
{

void CharInputController::Inspect(nlohmann::json& out) const
{
    out["inputType"] = inputType == CharInputType::Joystick ? "Joystick" : "Slide";
    out["isTouching"] = isTouching;
    out["joystickRotation"] = joystickRotation;
}

void CharInputController::Awake()
{
    movement = GetComponent<CharMovement>();
}

void CharInputController::Update()
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    if (!session || session->CurrentGameState() != GameState::InGame)
        return;
    const Input& input = GetScene().Engine().GetInput();
    // A press that went to a button is the interface's, never a steering gesture.
    bool free = !input.PointerConsumed();
    bool pressed = free && input.PointerPressed();
    bool held = free && input.PointerHeld();
    bool released = input.PointerReleased();
    int width = GetScene().Engine().GetScreen().Width();
    CharMovement* mover = movement.Get();
    if (inputType == CharInputType::Joystick)
    {
        bool moving = JoystickStep(pressed, held, input.PointerPosition(), width);
        isTouching = moving;
        if (mover)
            mover->MoveTowards(moving, joystickRotation);
    }
    else
    {
        bool moving = SlideStep(pressed, held, released, input.PointerPosition());
        isTouching = moving;
        // The heading in degrees is the sideways travel since the last frame, in percent of the width.
        float heading =
            width > 0 ? (touchPosition.x - touchStartPosition.x) * 100 / static_cast<float>(width) : 0;
        if (mover)
            mover->MoveTowards(moving, heading);
    }
}

bool CharInputController::JoystickStep(bool pressed, bool held, Vector2 pointer, int screenWidth)
{
    if (pressed)
    {
        touchStartPosition = pointer;
        touchPosition = pointer;
    }
    if (!held)
        return false;
    touchPosition = pointer;
    float r = JoystickRadius(screenWidth);
    if (r <= 0)
        return false;
    float nx = Mathf::Clamp((touchPosition.x - touchStartPosition.x) / r, -1, 1);
    float ny = Mathf::Clamp((touchPosition.y - touchStartPosition.y) / r, -1, 1);
    float heading = std::fmod(std::atan2(nx, ny) * Mathf::RAD2DEG + 360, 360.0f);
    // A thumb resting on the anchor means "stop": no offset has a direction, and running on (or
    // backwards) under a still thumb feels broken.
    if (std::abs(nx) < DEAD_ZONE && std::abs(ny) < DEAD_ZONE)
        return false;
    // A finger that strays far drags the anchor along, so turning back responds at once.
    if (Vector2::Distance(touchStartPosition, touchPosition) > r / 2)
        touchStartPosition = touchPosition - Vector2{nx, ny} * (0.25f * r);
    // Any offset steers, a drag straight sideways (or straight up) included.
    joystickRotation = heading;
    return true;
}

bool CharInputController::SlideStep(bool pressed, bool held, bool released, Vector2 pointer)
{
    if (pressed)
        touchPosition = pointer;
    if (released)
    {
        touchStartPosition = Vector2{0, 0};
        touchPosition = Vector2{0, 0};
        return false;
    }
    if (held)
    {
        if (touchPosition.x == 0 && touchPosition.y == 0)
            return false;
        touchStartPosition = touchPosition;
        touchPosition = pointer;
        return true;
    }
    return false;
}

} // namespace swirl
