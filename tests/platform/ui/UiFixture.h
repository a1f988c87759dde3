#pragma once

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{

// A scripted device: the screen size and the pointer the next frame sees.
class FakeUiInput : public UiInput
{
public:
    Vector2 screen{720, 1280};
    UiPointerSample pointer;
    std::string typed;
    bool backspace = false, submit = false;
    bool consumed = false, textEntry = false;

    Vector2 ScreenSize() override { return screen; }
    UiPointerSample Pointer() override { return pointer; }
    std::string TakeTypedText() override { return std::exchange(typed, {}); }
    bool BackspacePressed() override { return std::exchange(backspace, false); }
    bool SubmitPressed() override { return std::exchange(submit, false); }
    void SetPointerConsumed(bool value) override { consumed = value; }
    void SetTextEntryActive(bool value) override { textEntry = value; }
};

// A scene with one canvas on a 720 x 1280 screen (scale 1, so canvas units are pixels) driven by the
// fake device; Frame() runs one frame, and the tap helpers press and release over frames as a finger
// would.
class UiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetSink(
            [this](LogLevel level, std::string_view line)
            {
                if (level >= LogLevel::Warning)
                    problems.emplace_back(line);
            });
        canvas = &Canvas::Create(scene, "Canvas", input.screen);
        CanvasSystem::Of(scene).SetInput(&input);
    }
    void TearDown() override
    {
        scene.Clear();
        Log::SetSink({});
    }

    RectTransform& Root() { return canvas->Root(); }
    RectTransform& Make(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size)
    {
        RectTransform& r = RectTransform::Create(scene, name, parent ? parent : &Root());
        r.Place(anchor, pos, size);
        return r;
    }

    void Frame(float dt = 1.0f / 60)
    {
        scene.Step(dt);
        input.pointer.pressed = input.pointer.released = false;
    }
    void Press(Vector2 p)
    {
        input.pointer = {true, true, false, p};
        Frame();
    }
    void Hold(Vector2 p)
    {
        input.pointer = {false, true, false, p};
        Frame();
    }
    void Release(Vector2 p)
    {
        input.pointer = {false, false, true, p};
        Frame();
    }
    void Tap(Vector2 p)
    {
        Press(p);
        Release(p);
    }

    FakeUiInput input;
    Scene scene;
    Canvas* canvas = nullptr;
    std::vector<std::string> problems;
};

} // namespace swirl
