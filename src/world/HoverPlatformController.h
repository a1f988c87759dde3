#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"

#include <vector>

namespace swirl
{

class Collider;
class GameObject;

// A platform floating over a gap: it bobs until someone steps on, holds still under them, and once the
// last of them has stepped off it shakes and flies up out of the level, so it carries each runner
// across once. Stepping on and off are the platform's own trigger over its top; the flight is
// PlatformFly.
class HoverPlatformController : public Behaviour
{
public:
    /// Seconds the platform shakes once it flies (longer than the flight: it shakes all the way up).
    static constexpr float SHAKE_TIME = 15.0f;
    static constexpr float SHAKE_STRENGTH = 0.065f;
    static constexpr int SHAKE_VIBRATO = 15;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;
    /// World height the platform flies to, and the seconds it takes.
    static constexpr float FLY_HEIGHT = 10.0f;
    static constexpr float FLY_TIME = 3.0f;

    const char* TypeName() const override { return "HoverPlatformController"; }
    void Inspect(nlohmann::json& out) const override;
    /// Notices runners that left the world while standing on it (a bot removed, an exploded hole).
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Ignored once gone. stop = 1 halts the hover and any move of the platform where it is;
    /// anything else sends it off: it shakes, rises to FLY_HEIGHT with in-expo easing and is destroyed
    /// when it gets there.
    void PlatformFly(int stop);

    /// Set when the platform has started its flight.
    bool gone = false;
    /// The looping hover (a Bob on the platform's body); stopped by PlatformFly(1).
    Ref<Behaviour> hover;

    /// Runners on the platform now.
    std::size_t Riders() const { return riders.size(); }

private:
    /// Whether the collider is a runner's body (the player's or a bot's), not a hole's reach or a part.
    static bool IsRunner(const Collider& c);
    /// Drops riders that are gone; the platform flies when the last one went.
    void Leave(const Collider* rider);

    std::vector<Ref<Collider>> riders;
};

} // namespace swirl
