/*
 * Checks how a Scene treats objects made ahead of time with CreatePooled: hidden from searches,
 * counts and steps until Unpool moves them in, then ordinary. Probe components write their
 * lifecycle calls to the shared journal, which the tests compare with an exact expected order, so
 * clearing it at the right moment matters. Scene time moves when a test calls Step, and that call
 * also runs the sweep that frees objects marked by Destroy. The tests therefore read handles both
 * before and after a Step to tell marked from freed.
 */
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/LiveObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace swirl
{
namespace
{
// Lives at namespace scope, so entries survive the probes that wrote them and OnDestroy can still
// be read after a probe is freed.
std::vector<std::string> journal;

class Probe : public Behaviour
{
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
    void Awake() override
    {
        journal.push_back(label + ".Awake");
        // Keeps the world position as it was during Awake, which shows whether the placing
        // callback of Unpool ran before or after waking.
        awakeAt = GetTransform().GetPosition();
    }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
    std::string label;
    Vector3 awakeAt;
};

class ScenePoolTest : public ::testing::Test
{
protected:
    // The fixture and its scene are new for each test, but the journal is not, so entries from an
    // earlier test must be dropped here.
    void SetUp() override { journal.clear(); }
    // A pooled part with a probe, and a child made under it with a probe of its own.
    GameObject& PooledPart(GameObject& owner, const std::string& name)
    {
        GameObject& part = scene.CreatePooled(name, owner);
        part.SetTag("Part");
        part.AddComponent<Probe>(name);
        // An ordinary creation call: the pooled parent alone is what puts the child in the pool.
        // Both objects carry the tag, so a leak of either would show in a tag search.
        GameObject& child = scene.CreateGameObject(name + "Trail", &part.GetTransform());
        child.SetTag("Part");
        child.AddComponent<Probe>(name + "Trail");
        return part;
    }
    Scene scene;
    static constexpr float FRAME = 1.0f / 60.0f;
};

// A pooled object is made whole ahead of its time, and nothing in the world can tell it is there.
TEST_F(ScenePoolTest, APooledObjectIsOutOfTheWorldUntilUnpooledAndThenIsAsIfJustMadeThere)
{
    GameObject& level = scene.CreateGameObject("Level");
    level.GetTransform().SetPosition({0, 0, 10});
    GameObject& owner = scene.CreateGameObject("Wall", &level.GetTransform());
    // Two at this point, Level and Wall; the later checks expect 2 while pooled, 4 once unpooled
    // and 2 again after the sweep.
    std::size_t before = scene.ObjectCount();
    GameObject& part = PooledPart(owner, "P");
    Ref<GameObject> child(part.GetTransform().GetChild(0)->GetGameObject());

    EXPECT_TRUE(part.IsPooled());
    EXPECT_TRUE(LiveObject(child).IsPooled()) << "made under a pooled object, it is pooled with it";
    EXPECT_EQ(scene.ObjectCount(), before);
    // The one root is Level. The part has no parent either, yet it isn't listed as a root while
    // pooled.
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Part").empty());
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), nullptr);
    // Passing true takes in inactive objects too, so null means the probe is out of reach and not
    // merely inactive.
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
    // Wall already holds index 0 under Level, so the part arrives at index 1.
    EXPECT_EQ(level.GetTransform().GetChild(1), &part.GetTransform()) << "last among its new siblings";
    EXPECT_EQ(scene.ObjectCount(), before + 2);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Part").size(), 2u);
    EXPECT_TRUE(part.ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Awake", "PTrail.Awake"}))
        << "woken in the order they were made, the object before what is under it";
    Vector3 seen = part.GetComponent<Probe>()->awakeAt;
    EXPECT_FLOAT_EQ(seen.x, placedAt.x) << "placed before it wakes";
    EXPECT_FLOAT_EQ(seen.y, placedAt.y);
    EXPECT_FLOAT_EQ(seen.z, placedAt.z);
    // SetPosition works in world space: with Level at z 10, a world z of 3 gives a local z of 3 -
    // 10 = -7.
    Vector3 local = part.GetTransform().GetLocalPosition();
    EXPECT_FLOAT_EQ(local.z, -7.0f) << "placed in the world, under its new parent";
    journal.clear();
    scene.Step(FRAME);
    // Waking happened inside Unpool, but Start waits for the next Step, where both Starts come
    // before either Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.Start", "PTrail.Start", "P.Update", "PTrail.Update"}));

    // Only a pooled root enters the world, and only once.
    journal.clear();
    // A null parent would turn the part into a root if this call took effect, so the unchanged
    // parent below shows that it did nothing.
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

TEST_F(ScenePoolTest, APooledObjectGoesWithItsOwnerUnlessItEnteredTheWorld)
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
        GameObject& part = PooledPart(owner, "P");
        Ref<GameObject> handle(part);
        Ref<GameObject> child(part.GetTransform().GetChild(0)->GetGameObject());
        // Unpooled with no parent, the part becomes a root with no tie to the owner, so destroying
        // the owner leaves it alone.
        if (c.unpooled)
            scene.Unpool(part, nullptr, [](Transform&) {});
        // Taken after the unpooling: 1 in the first case, where the pooled pair isn't counted, and
        // 3 in the second. Either way just the owner leaves, giving 0 or 2.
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
        // Removes the surviving pair of the second case, so the checks after the loop start from
        // an empty scene.
        scene.Clear();
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
    // A pooled object destroyed on its own is freed at the sweep, one freed as pooled at once, and the
    // scene's clearing frees the rest.
    GameObject& owner = scene.CreateGameObject("Wall");
    Ref<GameObject> dropped(PooledPart(owner, "A"));
    Ref<GameObject> freed(PooledPart(owner, "B"));
    Ref<GameObject> freedChild(LiveObject(freed).GetTransform().GetChild(0)->GetGameObject());
    Ref<GameObject> kept(PooledPart(owner, "C"));
    // Just the owner counts here, so the number stays 1 however the three pooled parts end.
    std::size_t count = scene.ObjectCount();
    scene.Destroy(&LiveObject(dropped));
    scene.FreePooled(LiveObject(freed));
    // This lookup still finds objects that are marked but not swept, so null before any Step
    // proves the memory was given up at once, child included.
    EXPECT_FALSE(FindIncludingMarked(freed));
    EXPECT_FALSE(FindIncludingMarked(freedChild));
    scene.FreePooled(owner); // not pooled: left as it is
    EXPECT_FALSE(owner.IsPendingDestroy());
    scene.Step(FRAME);
    EXPECT_FALSE(dropped.Get());
    EXPECT_TRUE(kept.Get());
    EXPECT_EQ(scene.ObjectCount(), count);
    scene.Clear();
    EXPECT_FALSE(kept.Get());
}

// Entering the world under a parent on its way out, it goes with that parent at the sweep.
TEST_F(ScenePoolTest, APooledObjectUnpooledUnderADyingParentGoesWithIt)
{
    GameObject& owner = scene.CreateGameObject("Wall");
    GameObject& parent = scene.CreateGameObject("Level");
    Ref<GameObject> part(PooledPart(owner, "P"));
    scene.Destroy(&parent);
    // The parent is marked but not yet swept, so its transform still exists and can be passed. The
    // part takes on the mark during this call, which is why its handle reads empty straight after.
    scene.Unpool(LiveObject(part), &parent.GetTransform(), [](Transform&) {});
    EXPECT_FALSE(part.Get());
    EXPECT_EQ(journal, std::vector<std::string>{}) << "nothing wakes on an object marked for destruction";
    scene.Step(FRAME);
    EXPECT_FALSE(FindIncludingMarked(part));
    // The owner is what remains; the parent, the part and its child are gone.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

} // namespace
} // namespace swirl
