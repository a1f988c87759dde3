/*
 * Runs the scene commands against small scenes and checks both their answers and their effect on
 * input, time and the host. Commands go in as JSON objects through Run, Pointer and Step, and the
 * answer is serialized and parsed again before it is compared. Pointer, key and text commands only
 * queue input, so a test must step a frame before the scene can see it. The fake components supply
 * known fields for query, tree and hash, and BuildCanvas gives those three the same hierarchy to
 * work on.
 */
#include "platform/automation/SceneCommands.h"

#include "platform/automation/AutomationDriver.h"
#include "platform/automation/HeadlessHost.h"
#include "platform/automation/SceneInspector.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Stands in for a UI label: reports its text and colour the way widgets do.
class FakeLabel : public Component
{
public:
    explicit FakeLabel(std::string text) : text(std::move(text)) {}
    const char* TypeName() const override { return "FakeLabel"; }
    void Inspect(nlohmann::json& out) const override
    {
        out["text"] = text;
        // As a float 0.3 is slightly off, so this colour also shows whether an answer is rounded:
        // without rounding it would not compare equal to 0.3.
        out["color"] = {1.0f, 0.3f, 0.0f, alpha};
        out["alpha"] = alpha;
    }
    std::string text;
    float alpha = 0.5f;
};

// Has a field that FakeLabel lacks, so an object carrying both shows that a query gathers fields
// from more than one component.
class FakeBar : public Component
{
public:
    const char* TypeName() const override { return "FakeBar"; }
    void Inspect(nlohmann::json& out) const override { out["fill"] = fill; }
    float fill = 0.25f;
};

// Writes what the pointer looked like in each frame.
class PointerLog : public Behaviour
{
public:
    const char* TypeName() const override { return "PointerLog"; }
    // Adds one entry per frame: a letter for each of pressed, held and released, or a dash, then
    // the position cut to whole numbers. A press at 10,20 is logged as "PH- 10,20".
    void Update() override
    {
        const Input& in = GetScene().Engine().GetInput();
        std::string s;
        s += in.PointerPressed() ? 'P' : '-';
        s += in.PointerHeld() ? 'H' : '-';
        s += in.PointerReleased() ? 'R' : '-';
        frames.push_back(s + " " + std::to_string(static_cast<int>(in.PointerPosition().x)) + "," +
                         std::to_string(static_cast<int>(in.PointerPosition().y)));
    }
    std::vector<std::string> frames;
};

// Canvas
//   Title (label "Hello")
//   Panel (inactive)
//     Caption (label "Hidden")
//   Footer
//     Bar (bar, label "Bye")
//     Off (inactive, label "Off")
void BuildCanvas(Scene& scene)
{
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.GetTransform().SetPosition({1, 2, 3});
    scene.CreateGameObject("Title", &canvas.GetTransform()).AddComponent<FakeLabel>("Hello");
    GameObject& panel = scene.CreateGameObject("Panel", &canvas.GetTransform());
    scene.CreateGameObject("Caption", &panel.GetTransform()).AddComponent<FakeLabel>("Hidden");
    // Only Panel's own flag is cleared. Caption keeps its own and is inactive just through its
    // parent, which the query test relies on.
    panel.SetActive(false);
    GameObject& footer = scene.CreateGameObject("Footer", &canvas.GetTransform());
    GameObject& bar = scene.CreateGameObject("Bar", &footer.GetTransform());
    bar.AddComponent<FakeBar>();
    bar.AddComponent<FakeLabel>("Bye");
    // Footer stays at Canvas's place, so the world position becomes (1 + 0.5, 2, 3) = (1.5, 2, 3).
    bar.GetTransform().SetLocalPosition({0.5f, 0, 0});
    bar.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& off = scene.CreateGameObject("Off", &footer.GetTransform());
    off.AddComponent<FakeLabel>("Off");
    off.SetActive(false);
}

class SceneCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSceneCommands(driver);
        host.AddInputSource(driver.Pointer());
    }

    // For commands that must succeed. The trip through Serialize makes the tests compare what a
    // reader of the answer would get, not the driver's internal JSON. Tests of refusals call
    // ExecuteCommand themselves, since a false "ok" fails here.
    nlohmann::json Run(const nlohmann::json& command)
    {
        nlohmann::json answer =
            nlohmann::json::parse(AutomationDriver::Serialize(driver.ExecuteCommand(command)));
        EXPECT_EQ(answer["ok"], true) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    // Queues the event and runs no frame; call Step to let the scene see it.
    nlohmann::json Pointer(const char* action, int x, int y)
    {
        return Run({{"op", "pointer"}, {"action", action}, {"x", x}, {"y", y}});
    }
    nlohmann::json Step(int frames = 1) { return Run({{"op", "step"}, {"frames", frames}}); }

    HeadlessHost host;
    AutomationDriver driver{host};
};

TEST_F(SceneCommandsTest, StepAndWaitRunFramesAtTheFixedStep)
{
    nlohmann::json a = Step(3);
    EXPECT_EQ(a["frames"], 3);
    EXPECT_EQ(a["frame"], 3);
    // 3 frames of 1/60 s make 0.05 s; the 60 frames of the wait below bring it to 1.05.
    EXPECT_EQ(a["time"], 0.05);
    nlohmann::json w = Run({{"op", "wait"}, {"seconds", 1}});
    EXPECT_EQ(w["frames"], 60) << "one second is 60 frames of 1/60 s";
    EXPECT_EQ(w["time"], 1.05);
    // 0.001 s is less than one frame of 1/60 s, so it is rounded up to a whole frame. Zero seconds
    // is the exception and runs none.
    EXPECT_EQ(Run({{"op", "wait"}, {"seconds", 0.001}})["frames"], 1) << "any wait runs at least one frame";
    EXPECT_EQ(Run({{"op", "wait"}, {"seconds", 0}})["frames"], 0);
    host.GetScene().Time().SetTimeScale(0.5f);
    // At half speed a frame advances game time by 1/120 s, so 0.5 s takes 60 frames instead of 30.
    EXPECT_EQ(Run({{"op", "wait"}, {"seconds", 0.5}})["frames"], 60) << "wait counts game time";
}

TEST_F(SceneCommandsTest, PointerStateAppliesFromTheNextSteppedFrame)
{
    auto& log = host.GetScene().CreateGameObject("Log").AddComponent<PointerLog>();
    Pointer("down", 10, 20);
    // No frame has run since the command, so the input must still be unchanged.
    EXPECT_FALSE(host.GetScene().Engine().GetInput().PointerHeld());
    Step();
    Step();
    Pointer("move", 30, 40);
    Step();
    Pointer("up", 31, 41);
    Step();
    Step();
    // A tap between two steps: pressed in one frame, released in the next.
    Pointer("down", 5, 6);
    // Both events are queued before a frame runs. Applying them together would leave the pointer
    // up and lose the tap, so they are spread over two frames.
    Pointer("up", 5, 6);
    Step(3);
    // Eight entries for eight steps. The released frame no longer counts as held, and the last
    // position stays after the pointer is up.
    EXPECT_EQ(log.frames, (std::vector<std::string>{"PH- 10,20", "-H- 10,20", "-H- 30,40", "--R 31,41",
                                                    "--- 31,41", "PH- 5,6", "--R 5,6", "--- 5,6"}));
    // Bypasses Run because this command has to fail: the tap above already ended with an up.
    nlohmann::json twice = nlohmann::json::parse(AutomationDriver::Serialize(
        driver.ExecuteCommand({{"op", "pointer"}, {"action", "up"}, {"x", 0}, {"y", 0}})));
    EXPECT_EQ(twice["error"], "pointer: the pointer is not down");
}

TEST_F(SceneCommandsTest, KeyIsPressedInTheNextFrameAndReleasedInTheOneAfter)
{
    // One command is a whole tap: no second command is sent, yet the key comes up by itself a
    // frame later.
    Run({{"op", "key"}, {"key", "escape"}});
    Step();
    EXPECT_TRUE(host.GetScene().Engine().GetInput().KeyPressed(Key::Escape));
    Step();
    EXPECT_FALSE(host.GetScene().Engine().GetInput().KeyHeld(Key::Escape));
    EXPECT_TRUE(host.GetScene().Engine().GetInput().KeyReleased(Key::Escape));
    nlohmann::json bad = nlohmann::json::parse(
        AutomationDriver::Serialize(driver.ExecuteCommand({{"op", "key"}, {"key", "Esc"}})));
    // Names must match exactly; "Esc" is not taken as short for "escape", and the error lists what
    // is accepted.
    EXPECT_EQ(bad["error"],
              "key: \"key\" must be one of \"escape\", \"f12\", \"space\", \"return\", \"backspace\", not "
              "\"Esc\"");
}

TEST_F(SceneCommandsTest, TypedTextAndBackspaceReachTheNextFrame)
{
    Run({{"op", "type"}, {"text", "Zoë"}});
    EXPECT_EQ(host.GetScene().Engine().GetInput().TypedText(), "")
        << "nothing is typed before the next frame";
    Step();
    // The ë shows that text outside ASCII arrives whole.
    EXPECT_EQ(host.GetScene().Engine().GetInput().TypedText(), "Zoë");
    Step();
    EXPECT_EQ(host.GetScene().Engine().GetInput().TypedText(), "") << "typed once";
    // Backspace goes in as a key, so it is read through KeyPressed and not from the typed text.
    Run({{"op", "key"}, {"key", "backspace"}});
    Step();
    EXPECT_TRUE(host.GetScene().Engine().GetInput().KeyPressed(Key::Backspace));
}

TEST_F(SceneCommandsTest, QueryReportsPlacementComponentsAndTheTextsBelow)
{
    BuildCanvas(host.GetScene());
    nlohmann::json bar = Run({{"op", "query"}, {"path", "Canvas/Footer/Bar"}});
    EXPECT_EQ(bar["exists"], true);
    EXPECT_EQ(bar["active"], true);
    EXPECT_EQ(bar["position"], (nlohmann::json{1.5, 2, 3}));
    EXPECT_EQ(bar["scale"], (nlohmann::json{2, 2, 1}));
    // Component fields are lifted to the top of the answer: fill comes from FakeBar, and text,
    // alpha and color from FakeLabel. The same fields stay grouped by component under
    // "components".
    EXPECT_EQ(bar["fill"], 0.25);
    EXPECT_EQ(bar["text"], "Bye");
    EXPECT_EQ(bar["alpha"], 0.5);
    EXPECT_EQ(bar["color"], (nlohmann::json{1, 0.3, 0, 0.5})) << "numbers are rounded to 1e-4";
    ASSERT_EQ(bar["components"].size(), 3u);
    EXPECT_EQ(bar["components"][0]["type"], "Transform");
    // Components are listed in the order they were added, after the Transform.
    EXPECT_EQ(bar["components"][1], (nlohmann::json{{"type", "FakeBar"}, {"fill", 0.25}}));
    // In nlohmann::json these braces make an array with one element, not a bare string.
    EXPECT_EQ(bar["texts"], (nlohmann::json{"Bye"}));

    nlohmann::json canvas = Run({{"op", "query"}, {"path", "Canvas"}});
    EXPECT_EQ(canvas["texts"], (nlohmann::json{"Hello", "Bye"})) << "pre-order, switched-off parts left out";
    nlohmann::json panel = Run({{"op", "query"}, {"path", "Canvas/Panel"}});
    EXPECT_EQ(panel["active"], false);
    EXPECT_EQ(panel["activeSelf"], false);
    // Switched-off objects are skipped below the queried one, but the queried object's own state
    // is ignored. From Canvas the whole Panel branch is left out; from Panel itself Caption is
    // listed, because its own flag is on.
    EXPECT_EQ(panel["texts"], (nlohmann::json{"Hidden"})) << "a hidden panel still tells what it would show";
    nlohmann::json caption = Run({{"op", "query"}, {"path", "Canvas/Panel/Caption"}});
    EXPECT_EQ(caption["active"], false);
    // "active" takes the parents into account, "activeSelf" is the object's own flag.
    EXPECT_EQ(caption["activeSelf"], true);

    // For query a missing object is a normal answer with ok true, so a script can poll for it;
    // tree and project refuse an unknown path.
    EXPECT_EQ(Run({{"op", "query"}, {"path", "Canvas/Nope"}}),
              (nlohmann::json{{"ok", true}, {"exists", false}}));
    // No frame is run between Destroy and the query, so the object must drop out as soon as it is
    // marked.
    host.GetScene().Destroy(host.GetScene().Find("Canvas/Title"));
    EXPECT_EQ(Run({{"op", "query"}, {"path", "Canvas/Title"}})["exists"], false)
        << "an object marked for destruction is gone";
}

// A world point through the main camera lands where the renderer draws it: pixels from the bottom-left,
// its distance in front of the camera; off-screen points are answered, points behind the camera refused.
TEST_F(SceneCommandsTest, ProjectGivesWhereAnObjectShowsThroughTheMainCamera)
{
    Scene& scene = host.GetScene();
    // 400 by 800 gives an aspect of 0.5 and puts the centre at pixel (200, 400).
    scene.Engine().GetScreen().SetSize(400, 800);
    GameObject& eye = scene.CreateGameObject("Eye");
    // The main camera is found by this tag; taking it away at the end of the test makes project
    // fail.
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().fieldOfView = 90; // one unit up at depth 1 is the top edge
    auto place = [&](const char* name, Vector3 at)
    { scene.CreateGameObject(name).GetTransform().SetPosition(at); };
    place("Ahead", {0, 0, 10});
    place("UpRight", {1, 2, 4});
    place("Wide", {9, 0, 1});
    place("Behind", {0, 0, -1});
    auto project = [&](const char* path) { return Run({{"op", "project"}, {"path", path}}); };
    EXPECT_EQ(project("Ahead")["screenPoint"], (nlohmann::json{200, 400}));
    EXPECT_EQ(project("Ahead")["depth"], 10);
    // x: 1 / (0.5 aspect x 4) = 0.5 of the half width right of the centre; y: 2 / 4 of the half height up.
    EXPECT_EQ(project("UpRight")["screenPoint"], (nlohmann::json{300, 600}));
    // At depth 1 the half width is 0.5 units, so x = 9 lies 18 half widths out, at 200 + 18 x 200
    // = 3800.
    EXPECT_GT(project("Wide")["screenPoint"][0].get<double>(), 400) << "off the right edge, still answered";
    auto refused = [&](const nlohmann::json& command)
    { return nlohmann::json::parse(AutomationDriver::Serialize(driver.ExecuteCommand(command)))["error"]; };
    EXPECT_EQ(refused({{"op", "project"}, {"path", "Behind"}}), "project: \"Behind\" is behind the camera");
    EXPECT_EQ(refused({{"op", "project"}, {"path", "Nowhere"}}), "project: no object at \"Nowhere\"");
    eye.SetTag("Untagged");
    EXPECT_EQ(refused({{"op", "project"}, {"path", "Ahead"}}), "project: the scene has no main camera");
}

TEST_F(SceneCommandsTest, TreeListsNamesActivityAndComponentsToTheGivenDepth)
{
    BuildCanvas(host.GetScene());
    // Without a depth only one level is listed: Canvas gives a childCount but no "children".
    nlohmann::json roots = Run({{"op", "tree"}})["objects"];
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0], (nlohmann::json{{"name", "Canvas"},
                                        {"active", true},
                                        {"activeSelf", true},
                                        {"components", {"Transform"}},
                                        {"childCount", 3}}));
    // With a path the list starts at the object's children, not at the object itself.
    nlohmann::json footer = Run({{"op", "tree"}, {"path", "Canvas/Footer"}, {"depth", 1}})["objects"];
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0]["name"], "Bar");
    EXPECT_EQ(footer[0]["components"], (nlohmann::json{"Transform", "FakeBar", "FakeLabel"}));
    EXPECT_EQ(footer[1]["active"], false);
    // Three levels reach Canvas, Panel and Caption; inactive objects are listed too, unlike in a
    // query's texts.
    nlohmann::json deep = Run({{"op", "tree"}, {"path", ""}, {"depth", 3}})["objects"];
    EXPECT_EQ(deep[0]["children"][1]["children"][0]["name"], "Caption");
    EXPECT_FALSE(deep[0]["children"][1]["children"][0].contains("children"));
}

TEST_F(SceneCommandsTest, HashCoversActivityPlacementAndInspectedFieldsButNotRoundingNoise)
{
    // A second scene built the same way but outside the host. Equal hashes show that the value
    // depends on content and not on which scene holds it.
    Scene other;
    BuildCanvas(host.GetScene());
    BuildCanvas(other);
    nlohmann::json none = nlohmann::json::object();
    const std::string base = SceneInspector::Hash(other, none);
    EXPECT_EQ(Run({{"op", "hash"}})["hash"], base);
    EXPECT_EQ(base.size(), 16u);

    GameObject* bar = other.Find("Canvas/Footer/Bar");
    // Off by 1e-5, which rounding to 1e-4 removes; the 0.501 below is off by 1e-3 and has to
    // count.
    bar->GetTransform().SetLocalPosition({0.50001f, 0, 0});
    EXPECT_EQ(SceneInspector::Hash(other, none), base) << "below 1e-4 is noise";
    bar->GetTransform().SetLocalPosition({0.501f, 0, 0});
    EXPECT_NE(SceneInspector::Hash(other, none), base);
    // Each change is undone before the next, so every mismatch below has a single cause.
    bar->GetTransform().SetLocalPosition({0.5f, 0, 0});
    EXPECT_EQ(SceneInspector::Hash(other, none), base);

    bar->GetComponent<FakeLabel>()->text = "Bye!";
    EXPECT_NE(SceneInspector::Hash(other, none), base);
    bar->GetComponent<FakeLabel>()->text = "Bye";
    other.Find("Canvas/Title")->SetActive(false);
    EXPECT_NE(SceneInspector::Hash(other, none), base);
    other.Find("Canvas/Title")->SetActive(true);
    bar->GetTransform().SetLocalScale({2, 2, 1.5f});
    EXPECT_NE(SceneInspector::Hash(other, none), base);
    bar->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(SceneInspector::Hash(other, none), base);
    // State is keyed by source name, so the scene is the same as in base and only the "prefs"
    // entry differs.
    EXPECT_NE(SceneInspector::Hash(other, {{"prefs", {{"coins", 1}}}}), base) << "state sources count";

    // The hash command calls the registered source and files its result under "prefs", which must
    // equal passing that JSON in directly.
    driver.AddStateSource("prefs", [] { return nlohmann::json{{"coins", 1}}; });
    EXPECT_EQ(Run({{"op", "hash"}})["hash"], SceneInspector::Hash(other, {{"prefs", {{"coins", 1}}}}));
}

TEST_F(SceneCommandsTest, QuitAsksTheHostToStop)
{
    Run({{"op", "quit"}});
    EXPECT_TRUE(host.QuitRequested());
    EXPECT_EQ(host.ExitStatus(), 0);
    // The step is still answered with ok true, since Run checks that, but reports 0 frames instead
    // of the 5 asked for.
    EXPECT_EQ(Step(5)["frames"], 0) << "no frame runs once the run is over";
}
} // namespace
} // namespace swirl
