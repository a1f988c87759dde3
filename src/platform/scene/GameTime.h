#pragma once

#include <cstdint>

namespace swirl
{

// The scene's clocks. Game time advances by the frame delta times the time scale; real time by the
// frame delta. Inside fixed steps DeltaTime() is the fixed step, as physics code expects.
class GameTime
{
public:
    static constexpr float FIXED_DELTA = 0.02f;
    /// Longest stretch of game time one frame may simulate, so a stall never snowballs into more steps.
    static constexpr float MAX_FRAME_DELTA = 0.3333333f;

    float DeltaTime() const { return inFixedStep ? FIXED_DELTA : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float FixedDeltaTime() const { return FIXED_DELTA; }
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    std::uint64_t FrameCount() const { return frameCount; }
    bool InFixedStep() const { return inFixedStep; }
    /// Game time as of the current fixed step (inside a fixed step), else the frame's game time.
    double FixedTime() const { return fixedTime; }

private:
    friend class Scene;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace swirl
