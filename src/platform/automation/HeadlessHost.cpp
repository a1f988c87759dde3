/*
 * Owns one scene and steps it on request, feeding it from input sources held as plain pointers,
 * which must outlive their use here.
 */
#include "platform/automation/HeadlessHost.h"

#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/scene/Scene.h"

namespace swirl
{

HeadlessHost::HeadlessHost() : scene(std::make_unique<Scene>()) {}
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::StepFrame()
{
    Input& input = scene->Engine().GetInput();
    for (InputSource* source : sources)
        source->Poll(input);
    input.BeginFrame();
    scene->Step(FRAME_DELTA);
}

void HeadlessHost::RequestQuit(int status)
{
    // The first request fixes the status: RequestQuit(2) followed by RequestQuit(0) leaves 2.
    if (!quit)
        exitStatus = status;
    quit = true;
}

void HeadlessHost::ResetScene()
{
    // Destroys the old scene before building the new one, so the two never exist together.
    scene.reset();
    scene = std::make_unique<Scene>();
}

} // namespace swirl
