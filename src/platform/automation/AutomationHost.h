#pragma once

namespace swirl
{

class Scene;

// What the automation driver needs of the program that runs the game: the current scene and a way to run
// whole frames. The application implements it (a window build renders every frame the driver steps);
// tests implement it with a bare scene.
class AutomationHost
{
public:
    virtual ~AutomationHost() = default;
    /// The scene as it is now (a relaunch replaces it, so never keep it across commands).
    virtual Scene& GetScene() = 0;
    /// Runs one whole frame at the fixed frame step: input, scene step, and drawing when there is a window.
    virtual void StepFrame() = 0;
    /// Runs one whole frame as StepFrame does but leaves the window's picture alone; the frame is still
    /// built and kept, so a screenshot shows it. A host that draws nothing just steps.
    virtual void StepUndrawnFrame() { StepFrame(); }
    /// Length of one stepped frame in seconds.
    virtual float FrameDelta() const = 0;
    /// The run is over (quit command, frame limit, closed window, signal); the driver stops reading.
    virtual bool QuitRequested() const = 0;
    virtual void RequestQuit(int exitStatus) = 0;
};

} // namespace swirl
