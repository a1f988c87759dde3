#pragma once

#include "platform/automation/AutomationHost.h"

#include <memory>
#include <vector>

namespace swirl
{

class InputSource;
class Scene;

// A host without devices, for tests and tools that drive a scene of their own: each frame polls the input
// sources, starts the input frame and steps the scene at the fixed 1/60 s step. Quitting is local to the
// host (the program's own quit request is left alone).
class HeadlessHost : public AutomationHost
{
public:
    static constexpr float FRAME_DELTA = 1.0f / 60.0f;

    HeadlessHost();
    ~HeadlessHost() override;

    Scene& GetScene() override { return *scene; }
    void StepFrame() override;
    float FrameDelta() const override { return FRAME_DELTA; }
    bool QuitRequested() const override { return quit; }
    void RequestQuit(int exitStatus) override;

    int ExitStatus() const { return exitStatus; }
    void AddInputSource(InputSource& source) { sources.push_back(&source); }
    /// Replaces the scene with an empty one (frame count and clocks start again).
    void ResetScene();

private:
    std::unique_ptr<Scene> scene;
    std::vector<InputSource*> sources;
    bool quit = false;
    int exitStatus = 0;
};

} // namespace swirl
