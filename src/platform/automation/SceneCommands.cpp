#include "platform/automation/SceneCommands.h"

#include "platform/automation/AutomationDriver.h"
#include "platform/automation/AutomationHost.h"
#include "platform/automation/SceneInspector.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/window/Screen.h"

namespace swirl
{

namespace
{
/// Far enough off screen for any test; beyond it a coordinate is a mistake in the script.
constexpr double MAX_COORDINATE = 1e6;
constexpr long long MAX_TREE_DEPTH = 64;
constexpr double MAX_WAIT_SECONDS = 3600;

/// One frame of a step or a wait, drawn in the window or not.
void StepFrame(AutomationHost& host, bool draw)
{
    if (draw)
        host.StepFrame();
    else
        host.StepUndrawnFrame();
}

void AnswerClock(AutomationRequest& request, long long stepped)
{
    const GameTime& time = request.GetScene().Time();
    request.Answer()["frames"] = stepped;
    request.Answer()["frame"] = time.FrameCount();
    request.Answer()["time"] = SceneInspector::Round(time.Time());
}
} // namespace

void RegisterSceneCommands(AutomationDriver& driver)
{
    AutomationDriver* d = &driver;

    // {"op":"step","frames":N}: runs N frames (fewer if the run ends on the way). With "draw":false a
    // window draws none of them, which saves a software-rendered test most of its time; a screenshot
    // afterwards still shows the last one.
    driver.Register("step", {"frames", "draw"},
                    [d](AutomationRequest& request)
                    {
                        long long frames = request.RequireInt("frames", 0, d->FrameLimit());
                        bool draw = request.OptionalBool("draw", true);
                        AutomationHost& host = request.Host();
                        long long stepped = 0;
                        while (stepped < frames && !host.QuitRequested())
                        {
                            StepFrame(host, draw);
                            ++stepped;
                        }
                        AnswerClock(request, stepped);
                    });

    // {"op":"wait","seconds":S}: runs frames until S seconds of game time have passed ("draw":false as
    // for step).
    driver.Register(
        "wait", {"seconds", "draw"},
        [d](AutomationRequest& request)
        {
            double seconds = request.RequireNumber("seconds", 0, MAX_WAIT_SECONDS);
            bool draw = request.OptionalBool("draw", true);
            AutomationHost& host = request.Host();
            double start = request.GetScene().Time().Time();
            long long stepped = 0;
            // A hair of slack so that 60 frames of 1/60 s (in float) count as one second.
            while (request.GetScene().Time().Time() - start < seconds - 1e-6 && !host.QuitRequested())
            {
                if (stepped >= d->FrameLimit())
                    request.Fail(Str("game time did not reach ", seconds, " s within ", stepped, " frames"));
                double before = request.GetScene().Time().Time();
                StepFrame(host, draw);
                ++stepped;
                if (request.GetScene().Time().Time() <= before && request.GetScene().Time().TimeScale() <= 0)
                    request.Fail(
                        Str("game time is paused (time scale 0); stopped after ", stepped, " frames"));
            }
            AnswerClock(request, stepped);
        });

    // {"op":"pointer","action":"down"|"move"|"up","x":X,"y":Y}: pixels from the bottom-left corner; takes
    // effect in the next stepped frame.
    driver.Register("pointer", {"action", "x", "y"},
                    [d](AutomationRequest& request)
                    {
                        std::string action = request.RequireChoice("action", {"down", "move", "up"});
                        auto x =
                            static_cast<float>(request.RequireNumber("x", -MAX_COORDINATE, MAX_COORDINATE));
                        auto y =
                            static_cast<float>(request.RequireNumber("y", -MAX_COORDINATE, MAX_COORDINATE));
                        bool down = d->Pointer().PointerDownAfter(d->Host().GetScene().Engine().GetInput());
                        if (action == "down" && down)
                            request.Fail("the pointer is already down");
                        if (action == "up" && !down)
                            request.Fail("the pointer is not down");
                        auto kind = action == "down" ? ScriptedInput::Action::Down
                                    : action == "up" ? ScriptedInput::Action::Up
                                                     : ScriptedInput::Action::Move;
                        d->Pointer().Queue(kind, {x, y});
                    });

    // {"op":"key","key":"escape"|"f12"|"space"|"return"|"backspace"}: pressed in the next stepped frame,
    // released in the one after.
    driver.Register("key", {"key"},
                    [d](AutomationRequest& request)
                    {
                        std::string name =
                            request.RequireChoice("key", {"escape", "f12", "space", "return", "backspace"});
                        Key key = name == "escape"   ? Key::Escape
                                  : name == "f12"    ? Key::F12
                                  : name == "space"  ? Key::Space
                                  : name == "return" ? Key::Return
                                                     : Key::Backspace;
                        d->Pointer().QueueKeyPress(key);
                    });

    // {"op":"type","text":T}: T is typed into the focused text field in the next stepped frame.
    driver.Register("type", {"text"},
                    [d](AutomationRequest& request)
                    { d->Pointer().QueueText(request.RequireString("text")); });

    // {"op":"query","path":"A/B/C"}
    driver.Register("query", {"path"},
                    [](AutomationRequest& request)
                    {
                        std::string path = request.RequireString("path");
                        if (path.empty())
                            request.Fail("\"path\" must name an object");
                        request.Answer() = SceneInspector::Query(request.GetScene(), path);
                    });

    // {"op":"project","path":"A/B/C"}: where the object's position shows through the main camera, in
    // screen pixels from the bottom-left ("screenPoint"), and how far in front of the camera it is
    // ("depth"); a point off the screen's edges is still answered, one behind the camera is refused.
    driver.Register("project", {"path"},
                    [](AutomationRequest& request)
                    {
                        std::string path = request.RequireString("path");
                        Scene& scene = request.GetScene();
                        GameObject* go = path.empty() ? nullptr : scene.Find(path);
                        if (!go)
                            request.Fail(Str("no object at \"", path, "\""));
                        GameObject* eye = scene.FindWithTag("MainCamera");
                        Camera* camera = eye ? eye->GetComponent<Camera>() : nullptr;
                        if (!camera)
                            request.Fail("the scene has no main camera");
                        const Screen& screen = scene.Engine().GetScreen();
                        auto width = static_cast<float>(screen.Width());
                        auto height = static_cast<float>(screen.Height());
                        Vector3 world = go->GetTransform().GetPosition();
                        std::optional<Vector2> seen =
                            height > 0 ? camera->WorldToViewport(world, width / height) : std::nullopt;
                        if (!seen)
                            request.Fail(Str("\"", path, "\" is behind the camera"));
                        request.Answer()["screenPoint"] = {SceneInspector::Round(seen->x * width),
                                                           SceneInspector::Round(seen->y * height)};
                        request.Answer()["depth"] =
                            SceneInspector::Round(camera->GetTransform().InverseTransformPoint(world).z);
                    });

    // {"op":"tree","path":P,"depth":D}
    driver.Register("tree", {"path", "depth"},
                    [](AutomationRequest& request)
                    {
                        std::string path = request.OptionalString("path", "");
                        auto depth = static_cast<int>(request.OptionalInt("depth", 1, MAX_TREE_DEPTH, 1));
                        auto objects = SceneInspector::Tree(request.GetScene(), path, depth);
                        if (!objects)
                            request.Fail(Str("no object at \"", path, "\""));
                        request.Answer()["objects"] = std::move(*objects);
                    });

    // {"op":"hash"}: the scene and every registered state source (saved data...).
    driver.Register("hash", {},
                    [d](AutomationRequest& request)
                    {
                        request.Answer()["hash"] =
                            SceneInspector::Hash(request.GetScene(), d->CollectState());
                        request.Answer()["objects"] = request.GetScene().ObjectCount();
                    });

    // {"op":"quit"}
    driver.Register("quit", {}, [](AutomationRequest& request) { request.Host().RequestQuit(0); });
}

} // namespace swirl
