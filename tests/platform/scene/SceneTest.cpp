/*
 * Exercises Scene as a whole: lifecycle order, templates, destruction, searches, transforms,
 * routines, error handling and pooled objects. Tests build small hierarchies, advance them by
 * calling Step with a 1/60 s frame, and compare the calls that Probe components left in the shared
 * journal with an exact sequence. Destruction has two stages throughout: Destroy marks an object
 * and empties its handles, and the sweep inside Step tears it down and frees it. Tests that look
 * at one phase clear the journal first, so calls from the setup don't mix in.
 */
#include "platform/scene/Scene.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/LiveObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Shared by all probes, so the calls of different objects fall into one sequence and their
// relative order can be checked.
std::vector<std::string> journal;

class Probe : public Behaviour
{
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
    void Awake() override
    {
        journal.push_back(label + ".Awake");
        // Must be read during Awake itself; a later read couldn't tell whether the object was
        // placed before it woke.
        awakeAt = GetTransform().GetPosition();
    }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    // Counted and kept out of the journal: a 1/60 s frame is shorter than a 0.02 s fixed step, so
    // some frames hold no fixed step and a journal entry would vary from frame to frame.
    void FixedUpdate() override { ++fixedSteps; }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    std::string label;
    int fixedSteps = 0;
    Vector3 awakeAt;
};

class SceneTest : public ::testing::Test
{
protected:
    // Needed because the journal outlives the fixture, while the scene starts fresh with each
    // test.
    void SetUp() override { journal.clear(); }
    Scene scene;
    static constexpr float FRAME = 1.0f / 60.0f;
};

TEST_F(SceneTest, LifecycleRunsAwakeAtCreationStartBeforeFirstStepThenStepsInCreationOrder)
{
    auto& a = scene.CreateGameObject("A").AddComponent<Probe>("a");
    scene.CreateGameObject("B").AddComponent<Probe>("b");
    // No Step has run yet: waking and enabling happen within AddComponent, so a is finished with
    // both before B exists.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    scene.Step(FRAME);
    // The frame goes pass by pass and not object by object: both Starts, then both Updates, then
    // both LateUpdates.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
    // 0.02 s fixed steps follow game time: 60 frames of 1/60 s make 50 of them.
    for (int i = 0; i < 59; ++i)
        scene.Step(FRAME);
    // The Step checked above is the first of the 60 frames, which is why the loop adds 59.
    EXPECT_EQ(a.fixedSteps, 50);
}

TEST_F(SceneTest, TemplateCreationStepsWaitUntilTheWholeTemplateIsBuilt)
{
    // Registration just stores the builder; it runs when Instantiate is called with this path.
    scene.Engine().GetResources().RegisterTemplate("Prefabs/Test/Thing",
                                                   [](GameObject& root)
                                                   {
                                                       root.AddComponent<Probe>("root");
                                                       // Written between the two AddComponent calls, yet it
                                                       // comes first in the expected journal. That proves
                                                       // the root's Awake was held back while the builder
                                                       // was still running.
                                                       journal.push_back("built-child");
                                                       auto& child = root.GetScene().CreateGameObject(
                                                           "Child", &root.GetTransform());
                                                       child.AddComponent<Probe>("child");
                                                   });
    GameObject& go = scene.Instantiate("Prefabs/Test/Thing", {1, 2, 3});
    // The object takes its name from the last part of the path, so "Prefabs/Test/Thing" gives
    // "Thing".
    EXPECT_EQ(go.Name(), "Thing");
    EXPECT_EQ(go.GetTransform().GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(journal, (std::vector<std::string>{"built-child", "root.Awake", "root.OnEnable", "child.Awake",
                                                 "child.OnEnable"}));
    EXPECT_THROW(scene.Instantiate("Prefabs/Test/Missing"), ResourceNotFound);
    try
    {
        // Called a second time because EXPECT_THROW checks the type but doesn't hand over the
        // exception, and the message has to be compared too.
        scene.Instantiate("Prefabs/Test/Missing");
    }
    catch (const ResourceNotFound& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Prefabs/Test/Missing...no file found - please check the configuration");
    }
    scene.Engine().GetResources().Clear();
}

TEST_F(SceneTest, DestroyMarksNowAndFreesChildrenFirstAtTheEndOfTheFrame)
{
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.AddComponent<Probe>("p");
    GameObject& child = scene.CreateGameObject("Child", &parent.GetTransform());
    child.AddComponent<Probe>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    // A handle to the component as well, since the mark has to reach components and not just the
    // objects that hold them.
    Ref<Probe> probeRef(child.GetComponent<Probe>());
    // Lets both probes start and run a full frame first, so the journal cleared next will hold
    // nothing but teardown calls.
    scene.Step(FRAME);
    journal.clear();

    // Names the parent alone; the child and its probe are marked along with it.
    scene.Destroy(&parent);
    // Handles read as empty at once; the objects stay, marked, until the sweep.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // An ASSERT, because the next line dereferences the result and the test must stop here if it
    // is null.
    ASSERT_NE(FindIncludingMarked(childRef), nullptr);
    EXPECT_TRUE(FindIncludingMarked(childRef)->IsPendingDestroy());
    EXPECT_TRUE(FindIncludingMarked(probeRef)->IsPendingDestroy());
    EXPECT_TRUE(journal.empty()) << "nothing is torn down before the sweep";
    EXPECT_EQ(scene.Find("Parent/Child"), nullptr);
    scene.Step(FRAME);
    EXPECT_EQ(FindIncludingMarked(parentRef), nullptr);
    EXPECT_EQ(FindIncludingMarked(childRef), nullptr);
    EXPECT_EQ(FindIncludingMarked(probeRef), nullptr);
    // There are no Update or LateUpdate entries, so marked behaviours were skipped during this
    // frame. The child is torn down before its parent, and OnDisable comes before OnDestroy on
    // each.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, FindsByPathTagAndComponentAndKeepsChildOrder)
{
    GameObject& canvas = scene.CreateGameObject("Canvas");
    GameObject& safe = scene.CreateGameObject("SafeArea", &canvas.GetTransform());
    GameObject& a = scene.CreateGameObject("LevelsSection", &safe.GetTransform());
    GameObject& b = scene.CreateGameObject("Other", &safe.GetTransform());
    b.SetTag("Wall");
    b.AddComponent<Probe>("b");
    EXPECT_EQ(scene.Find("Canvas/SafeArea/LevelsSection"), &a);
    // On a transform the path starts below that transform, while the scene's Find starts with the
    // name of a root.
    EXPECT_EQ(canvas.GetTransform().Find("SafeArea/Other"), &b.GetTransform());
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Wall"), &b);
    EXPECT_EQ(canvas.GetComponentInChildren<Probe>(), b.GetComponent<Probe>());
    // The object was at index 1, after LevelsSection; moving it to 0 pushes the other one back.
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(safe.GetTransform().GetChild(0), &b.GetTransform());
    // Switches off the parent and not b itself. Inactivity passes down the hierarchy, so plain
    // searches skip b, and the component search finds it again when told to include inactive
    // objects.
    safe.SetActive(false);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_EQ(scene.FindWithTag("Wall"), nullptr);
    EXPECT_EQ(canvas.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(canvas.GetComponentInChildren<Probe>(true), b.GetComponent<Probe>());
}

TEST_F(SceneTest, SetParentKeepsWorldPlacementOrLocalPlacement)
{
    GameObject& holder = scene.CreateGameObject("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    holder.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    holder.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& item = scene.CreateGameObject("Item");
    item.GetTransform().SetPosition({10, 0, 4});

    // With true the world placement is kept, so the local position, rotation and scale are worked
    // out anew against the holder.
    item.GetTransform().SetParent(&holder.GetTransform(), true);
    Vector3 p = item.GetTransform().GetPosition();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    // The item lies 4 along world z from the holder. Turned by 90 degrees, the holder's own x axis
    // points along world -z, giving -4, and its scale of 2 halves that to -2.
    Vector3 local = item.GetTransform().GetLocalPosition();
    EXPECT_NEAR(local.x, -2, 1e-4); // 4 forward in the world is 2 along -x in the turned, doubled holder
    // World size stays 1, which takes a local scale of 0.5 under a holder scaled by 2.
    EXPECT_NEAR(item.GetTransform().GetLossyScale().x, 1, 1e-4);

    // With false the local values are kept as they are, so the local x of -2 now reads as a world
    // x of -2 and the item moves.
    item.GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(item.GetTransform().GetPosition().x, -2, 1e-4);
    EXPECT_EQ(scene.Roots().size(), 2u);
}

TEST_F(SceneTest, HeadingNinetyFacesPlusX)
{
    GameObject& go = scene.CreateGameObject("Go");
    go.GetTransform().SetEulerAngles({0, 90, 0});
    Vector3 f = go.GetTransform().Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // The object is still at the origin, so the target lies straight along -z. The new heading of
    // 180 replaces the earlier 90 and doesn't add to it.
    go.GetTransform().LookAt({0, 0, -5});
    EXPECT_NEAR(go.GetTransform().GetEulerAngles().y, 180, 1e-3);
}

// Adds a log entry after each kind of wait, so the last entry tells which waits have finished.
class Waiter : public Behaviour
{
public:
    std::vector<std::string> log;
    Routine Run()
    {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame");
        co_await WaitSeconds{0.5};
        log.push_back("game");
        co_await WaitRealSeconds{0.5};
        log.push_back("real");
    }
};

TEST_F(SceneTest, RoutinesWaitOnTheirClocksAndStopWithTheirOwner)
{
    auto& w = scene.CreateGameObject("W").AddComponent<Waiter>();
    w.StartRoutine(w.Run());
    // The part before the first co_await has already run by the time StartRoutine returns, with no
    // Step needed.
    EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
    scene.Step(FRAME);
    EXPECT_EQ(w.log.back(), "frame");
    // The 60 frames below make a full second of real time, twice the 0.5 s wait, but at scale 0
    // they add no game time.
    scene.Time().SetTimeScale(0);
    for (int i = 0; i < 60; ++i)
        scene.Step(FRAME);
    EXPECT_EQ(w.log.back(), "frame"); // game time is frozen
    scene.Time().SetTimeScale(1);
    // Thirty frames of 1/60 s come to 0.5 s only up to rounding; the extra frame takes the wait
    // clearly past its end. The same margin is used for the real-time wait.
    for (int i = 0; i < 31; ++i)
        scene.Step(FRAME);
    EXPECT_EQ(w.log.back(), "game");
    scene.Time().SetTimeScale(0);
    for (int i = 0; i < 31; ++i)
        scene.Step(FRAME);
    EXPECT_EQ(w.log.back(), "real"); // real time runs on

    auto& second = scene.CreateGameObject("W2").AddComponent<Waiter>();
    second.StartRoutine(second.Run());
    // The routine is still at its NextFrame wait here, so it has to be dropped by its owner's end
    // and not by finishing.
    scene.Destroy(&second.GetGameObject());
    scene.Step(FRAME);
    // Zero covers both routines: the first ran to its end, the second was stopped with its object.
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(SceneTest, DelayedDestroyFollowsGameTime)
{
    GameObject& go = scene.CreateGameObject("Effect");
    Ref<GameObject> ref(go);
    scene.Destroy(&go, 1.0f);
    // 59 frames make about 0.983 s, just short of the delay. The two further Steps take it past 1
    // s with a frame to spare for rounding.
    for (int i = 0; i < 59; ++i)
        scene.Step(FRAME);
    EXPECT_TRUE(ref);
    scene.Step(FRAME);
    scene.Step(FRAME);
    EXPECT_FALSE(ref);
}

class Thrower : public Behaviour
{
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(SceneTest, AFailingBehaviourIsReportedAndTheFrameGoesOn)
{
    scene.CreateGameObject("Bad").AddComponent<Thrower>();
    auto& good = scene.CreateGameObject("Good").AddComponent<Probe>("good");
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it must be taken off again before the
    // test ends.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    scene.Step(FRAME);
    Log::SetSink(nullptr);
    // One Step means one throw and so one line. The ASSERT guards the access to the first element
    // that follows.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
    // Bad was created first and so updates first; finding this entry shows the pass went on to the
    // next behaviour after the exception.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
    (void)good;
}
// A pooled part with a probe, and a child made under it with a probe of its own.
GameObject& PooledPart(Scene& scene, GameObject& owner, const std::string& name)
{
    // The owner is not the parent: the part has no place in the owner's hierarchy, but an unused
    // part is freed when its owner is.
    GameObject& part = scene.CreatePooled(name, owner);
    part.SetTag("Part");
    part.AddComponent<Probe>(name);
    GameObject& child = scene.CreateGameObject(name + "Trail", &part.GetTransform());
    child.SetTag("Part");
    child.AddComponent<Probe>(name + "Trail");
    return part;
}

// A pooled object is made whole ahead of its time, and nothing in the world can tell it is there.
TEST_F(SceneTest, APooledObjectIsOutOfTheWorldUntilUnpooledAndThenIsAsIfJustMadeThere)
{
    GameObject& level = scene.CreateGameObject("Level");
    level.GetTransform().SetPosition({0, 0, 10});
    GameObject& owner = scene.CreateGameObject("Wall", &level.GetTransform());
    std::size_t before = scene.ObjectCount();
    GameObject& part = PooledPart(scene, owner, "P");
    // Taken while the child is still pooled; the same handle goes on working after the unpooling
    // and reads empty once the part is destroyed.
    Ref<GameObject> child(part.GetTransform().GetChild(0)->GetGameObject());

    EXPECT_TRUE(part.IsPooled());
    EXPECT_TRUE(LiveObject(child).IsPooled()) << "made under a pooled object, it is pooled with it";
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Part").empty());
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(level.GetComponentInChildren<Probe>(true), nullptr);
    for (int i = 0; i < 3; ++i)
        scene.Step(FRAME);
    EXPECT_TRUE(journal.empty()) << "a pooled object's components neither wake nor step";

    // A change of parent can't smuggle it in.
    part.GetTransform().SetParent(&level.GetTransform());
    EXPECT_EQ(part.GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Part").empty());

    Vector3 placedAt{1, 2, 3};
    scene.Unpool(part, &level.GetTransform(), [&](Transform& t) { t.SetPosition(placedAt); });
    EXPECT_FALSE(part.IsPooled());
    EXPECT_FALSE(LiveObject(child).IsPooled());
    EXPECT_EQ(part.GetTransform().GetParent(), &level.GetTransform());
    EXPECT_EQ(level.GetTransform().GetChild(1), &part.GetTransform()) << "last among its new siblings";
    EXPECT_EQ(scene.ObjectCount(), before + 2);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Part").size(), 2u);
    EXPECT_TRUE(part.ActiveInHierarchy());
    // Each probe gets Awake and OnEnable together before the next one wakes, just as when a
    // component is added to an object already in the world.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Awake", "P.OnEnable", "PTrail.Awake", "PTrail.OnEnable"}))
        << "woken in the order they were made, the object before what is under it";
    Vector3 seen = part.GetComponent<Probe>()->awakeAt;
    EXPECT_FLOAT_EQ(seen.x, placedAt.x) << "placed before it wakes";
    EXPECT_FLOAT_EQ(seen.y, placedAt.y);
    EXPECT_FLOAT_EQ(seen.z, placedAt.z);
    Vector3 local = part.GetTransform().GetLocalPosition();
    EXPECT_FLOAT_EQ(local.z, -7.0f) << "placed in the world, under its new parent";
    journal.clear();
    scene.Step(FRAME);
    // Having been woken by Unpool, the pair now joins the normal passes, with the part ahead of
    // its child in each.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Start", "PTrail.Start", "P.Update", "PTrail.Update",
                                                 "P.LateUpdate", "PTrail.LateUpdate"}));

    // Only a pooled root enters the world, and only once.
    journal.clear();
    scene.Unpool(part, nullptr, [](Transform& t) { t.SetPosition({9, 9, 9}); });
    EXPECT_EQ(part.GetTransform().GetParent(), &level.GetTransform());
    EXPECT_TRUE(journal.empty());

    // Once in the world it goes like any object: its handles read empty after it is destroyed.
    Ref<GameObject> handle(part);
    scene.Destroy(&part);
    scene.Step(FRAME);
    EXPECT_FALSE(handle.Get());
    EXPECT_FALSE(child.Get());
    EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(SceneTest, APooledObjectGoesWithItsOwnerUnlessItEnteredTheWorld)
{
    struct Case
    {
        const char* name;
        bool unpooled;
    };
    for (const Case& c : {Case{"never used", false}, Case{"used", true}})
    {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject& owner = scene.CreateGameObject("Wall");
        GameObject& part = PooledPart(scene, owner, "P");
        Ref<GameObject> handle(part);
        Ref<GameObject> child(part.GetTransform().GetChild(0)->GetGameObject());
        if (c.unpooled)
            scene.Unpool(part, nullptr, [](Transform&) {});
        // Read after the optional unpooling so that one expectation fits both cases: 1 falls to 0,
        // or 3 falls to 2.
        std::size_t count = scene.ObjectCount();
        scene.Destroy(&owner);
        scene.Step(FRAME);
        EXPECT_EQ(handle.Get() != nullptr, c.unpooled);
        EXPECT_EQ(child.Get() != nullptr, c.unpooled);
        EXPECT_EQ(scene.ObjectCount(), count - 1);
        if (!c.unpooled)
        {
            EXPECT_TRUE(journal.empty()) << "what never woke hears no OnDestroy";
        }
        scene.Clear();
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
    // A pooled object destroyed on its own is freed at the sweep, one freed as pooled at once, and the
    // scene's clearing frees the rest.
    GameObject& owner = scene.CreateGameObject("Wall");
    Ref<GameObject> dropped(PooledPart(scene, owner, "A"));
    Ref<GameObject> freed(PooledPart(scene, owner, "B"));
    Ref<GameObject> freedChild(LiveObject(freed).GetTransform().GetChild(0)->GetGameObject());
    Ref<GameObject> kept(PooledPart(scene, owner, "C"));
    std::size_t count = scene.ObjectCount();
    // Destroy leaves this part marked until the Step below, whereas FreePooled on the next line
    // frees its part and the child under it immediately.
    scene.Destroy(&LiveObject(dropped));
    scene.FreePooled(LiveObject(freed));
    EXPECT_FALSE(FindIncludingMarked(freed));
    EXPECT_FALSE(FindIncludingMarked(freedChild));
    scene.FreePooled(owner); // not pooled: left as it is
    EXPECT_FALSE(owner.IsPendingDestroy());
    scene.Step(FRAME);
    EXPECT_FALSE(dropped.Get());
    // Neither its siblings' removal nor a Step touches the third part, since its owner is still
    // alive; it goes when the scene is cleared.
    EXPECT_TRUE(kept.Get());
    EXPECT_EQ(scene.ObjectCount(), count);
    scene.Clear();
    EXPECT_FALSE(kept.Get());
}

// Entering the world under a parent on its way out, it goes with that parent at the sweep.
TEST_F(SceneTest, APooledObjectUnpooledUnderADyingParentGoesWithIt)
{
    GameObject& owner = scene.CreateGameObject("Wall");
    GameObject& parent = scene.CreateGameObject("Level");
    Ref<GameObject> part(PooledPart(scene, owner, "P"));
    scene.Destroy(&parent);
    // The part joins a parent that is already marked and is marked in turn, so Awake is skipped
    // and the next sweep takes both.
    scene.Unpool(LiveObject(part), &parent.GetTransform(), [](Transform&) {});
    EXPECT_FALSE(part.Get());
    EXPECT_EQ(journal, std::vector<std::string>{}) << "nothing wakes on an object marked for destruction";
    scene.Step(FRAME);
    EXPECT_FALSE(FindIncludingMarked(part));
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

} // namespace
} // namespace swirl
