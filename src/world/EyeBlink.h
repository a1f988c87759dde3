#pragma once

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"

namespace swirl
{

class GameObject;

// Makes a character blink now and then: a second after it appears, then every one to four whole
// seconds, both eyes squash flat and open again. The pauses come from a generator of the eyes' own, so a
// blink never moves the game's random sequence and every face soon keeps its own rhythm.
class EyeBlink : public Behaviour
{
public:
    /// Seconds from the start to the first blink.
    static constexpr float FIRST_BLINK = 1.0f;
    /// Seconds to close (and again to open).
    static constexpr float CLOSE_TIME = 0.2f;
    /// Local height of a closed eye.
    static constexpr float CLOSED = 0.01f;
    /// Shortest and longest whole-second pause between two blinks.
    static constexpr int MIN_PAUSE = 1;
    static constexpr int MAX_PAUSE = 4;

    const char* TypeName() const override { return "EyeBlink"; }
    void Inspect(nlohmann::json& out) const override;
    /// Schedules the first blink.
    void Start() override;

    /// Closes and reopens both eyes, then schedules the next blink.
    void Blink();
    /// Blinks begun since the start.
    int Blinks() const { return blinks; }

    Ref<GameObject> eye1;
    Ref<GameObject> eye2;

private:
    Routine BlinkAfter(float seconds);

    Random pauses;
    int blinks = 0;
};

} // namespace swirl
