#pragma once

#include "core/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

class CharMovement;

// Turns the primary touch (or the left mouse button) into the player's steering, every frame while a
// run is on. As a joystick, the press anchors the stick and the finger's offset from the anchor gives the
// heading (a drag up the screen runs forward, to the right turns right), a thumb back on the anchor
// stops; the anchor follows a finger that strays beyond half the stick's radius. As a slide, the heading is
// the finger's sideways travel since the previous frame, in percent of the screen width.
class CharInputController : public Behaviour
{
public:
    const char* TypeName() const override { return "CharInputController"; }
    void Inspect(nlohmann::json& out) const override;
    void Awake() override;
    void Update() override;

    CharInputType inputType = CharInputType::Joystick;
    /// Offset from the anchor, per axis in stick radii, under which the thumb counts as resting.
    static constexpr float DEAD_ZONE = 0.02f;

    /// Joystick radius as a percentage of the screen width.
    float touchWidthPercent = 30;
    Ref<CharMovement> movement;
    /// The last "moving" result.
    bool isTouching = false;
    /// The last joystick heading in degrees.
    float joystickRotation = 0;
    /// The joystick's anchor, or the slide's previous position.
    Vector2 touchStartPosition{-1, -1};
    /// The pointer's position in screen pixels.
    Vector2 touchPosition{-1, -1};

    /// The joystick radius in pixels for this screen width.
    float JoystickRadius(int screenWidth) const
    {
        return touchWidthPercent * static_cast<float>(screenWidth) / 100;
    }
    /// One joystick step from the pointer's state; returns whether the character moves.
    bool JoystickStep(bool pressed, bool held, Vector2 pointer, int screenWidth);
    /// One slide step from the pointer's state; returns whether the character moves.
    bool SlideStep(bool pressed, bool held, bool released, Vector2 pointer);
};

} // namespace swirl
