#include "platform/scene/Scene.h"

#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

namespace swirl
{

namespace
{
// Timers belong to behaviours; the delayed destruction of a plain object belongs to this holder
// (a behaviour on the object) so that it stops if the object goes first.
class DestroyTimer : public Behaviour
{
public:
    const char* TypeName() const override { return "DestroyTimer"; }
};
} // namespace

// Whether a behaviour takes part in this frame's steps: started, active and enabled, not being destroyed.
// The passes ask this of every behaviour, so it reads only the behaviour itself: its enabled notification
// follows activation and enabling exactly (every change goes through UpdateEnabledState), which saves a
// visit to the owning object per behaviour and step.
inline bool Scene::Steps(const Behaviour& b)
{
    bool steps = b.started && b.enabledNotified && !b.IsPendingDestroy();
    assert(steps == (b.started && b.IsActiveAndEnabled()));
    return steps;
}

Scene::Scene() : ownContext(std::make_unique<EngineContext>()), context(ownContext.get()) {}

Scene::Scene(EngineContext& engine) : context(&engine) {}

TweenManager& Scene::Tweens()
{
    // Installed like any other system, so the frame advances it at the tween step; the shake tweens draw
    // from the scene's random source.
    if (!tweens)
        tweens = &AddSystem(std::make_unique<TweenManager>(context->GetRandom()));
    return *tweens;
}

Scene::~Scene()
{
    Clear();
    for (auto& s : systems)
        s->Shutdown(*this);
    tweens = nullptr;
    systems.clear();
}

template <class Fn> void Scene::Guarded(Component& c, const char* step, Fn&& fn)
{
    // A failing behaviour is reported and skipped; the frame goes on for everybody else.
    try
    {
        fn();
    }
    catch (const std::exception& ex)
    {
        Log::Error(Str(step, " of ", c.TypeName(), " on '", c.Name(), "' failed: ", ex.what()));
    }
    catch (...)
    {
        Log::Error(Str(step, " of ", c.TypeName(), " on '", c.Name(), "' failed"));
    }
}

GameObject& Scene::NewObject(std::string name, std::unique_ptr<Transform> transform)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    go.sceneIndex = objects.size();
    objects.push_back(std::move(owned));
    if (!transform)
        transform = std::make_unique<Transform>();
    go.transform = transform.get();
    transform->owner = &go;
    go.components.push_back(std::move(transform));
    return go;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform)
{
    GameObject& go = NewObject(std::move(name), std::move(transform));
    if (parent)
    {
        go.transform->parent = parent;
        parent->children.push_back(go.transform);
        go.activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
        if (parent->GetGameObject().IsPooled())
        {
            go.pooled = true;
            ++pooledCount;
        }
        if (parent->GetGameObject().IsPendingDestroy())
            MarkForDestroy(go);
    }
    else
    {
        roots.push_back(go.transform);
    }
    go.everActive = go.activeInHierarchy;
    go.transform->ParentAssigned(false);
    return go;
}

GameObject& Scene::CreatePooled(std::string name, GameObject& owner)
{
    GameObject& go = NewObject(std::move(name), nullptr);
    go.pooled = true;
    go.activeInHierarchy = false;
    ++pooledCount;
    owner.pool.emplace_back(go);
    return go;
}

bool Scene::AttachPooled(GameObject& go, Transform* parent)
{
    // Only a pooled root enters the world; what was made under it comes along.
    if (!go.pooled || go.transform->parent || go.IsPendingDestroy() || parent == go.transform)
        return false;
    go.transform->parent = parent;
    if (parent)
        parent->children.push_back(go.transform);
    else
        roots.push_back(go.transform);
    go.transform->dirty = false; // force the walk below to reach every descendant
    go.transform->MarkDirty();
    if (parent && parent->GetGameObject().IsPendingDestroy())
        MarkForDestroy(go);
    go.transform->ParentAssigned(false);
    return true;
}

void Scene::WakePooled(GameObject& go)
{
    go.pooled = false;
    --pooledCount;
    Transform* parent = go.transform->parent;
    go.activeInHierarchy = go.activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    go.everActive = go.activeInHierarchy;
    // As if each component were added now: what an Awake adds registers itself.
    std::size_t count = go.components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (go.components[i].get() != go.transform)
            RegisterComponent(*go.components[i]);
    std::size_t children = go.transform->children.size();
    for (std::size_t i = 0; i < children && i < go.transform->children.size(); ++i)
        if (GameObject& child = go.transform->children[i]->GetGameObject(); child.pooled)
            WakePooled(child);
}

void Scene::FreePooled(GameObject& go)
{
    if (!go.pooled || go.transform->parent)
        return;
    MarkForDestroy(go);
    FreeObject(go);
}

GameObject& Scene::Instantiate(const TemplateBuilder& builder, std::string name, Vector3 position,
                               std::optional<Quaternion> rotation, Transform* parent)
{
    ++buildDepth;
    GameObject* root = nullptr;
    try
    {
        root = &CreateGameObject(std::move(name), parent);
        if (builder)
            builder(*root);
    }
    catch (...)
    {
        --buildDepth;
        if (root)
            Destroy(root);
        throw;
    }
    --buildDepth;
    Transform& t = root->GetTransform();
    if (rotation)
        t.SetRotation(*rotation);
    t.SetPosition(position);
    if (buildDepth == 0)
    {
        // Creation steps run once the whole template exists, in the order the components were added.
        std::vector<Component*> pending;
        pending.swap(awakeQueue);
        for (Component* c : pending)
            if (!c->IsPendingDestroy() && c->GetGameObject().ActiveInHierarchy())
                Awaken(*c);
    }
    return *root;
}

GameObject& Scene::Instantiate(std::string_view path, Vector3 position, std::optional<Quaternion> rotation,
                               Transform* parent)
{
    const TemplateBuilder& builder = context->GetResources().GetTemplate(path);
    std::size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return Instantiate(builder, std::move(name), position, rotation, parent);
}

void Scene::RegisterComponent(Component& c)
{
    // A pooled object's components join the scene when it enters the world.
    if (c.GetGameObject().pooled)
        return;
    if (auto* b = dynamic_cast<Behaviour*>(&c))
    {
        // Only behaviours with a step of their own join that step's pass: the passes then touch just the
        // behaviours they call, in creation order as before.
        if (b->hasUpdate)
            updateBehaviours.push_back(b);
        if (b->hasFixedUpdate)
            fixedBehaviours.push_back(b);
        if (b->hasLateUpdate)
            lateBehaviours.push_back(b);
    }
    if (c.IsPendingDestroy())
        return;
    if (buildDepth > 0)
        awakeQueue.push_back(&c);
    else if (c.GetGameObject().ActiveInHierarchy())
        Awaken(c);
}

void Scene::Awaken(Component& c)
{
    if (c.awoken)
        return;
    c.awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    UpdateEnabledState(c);
}

void Scene::UpdateEnabledState(Component& c)
{
    bool shouldBeEnabled = c.awoken && c.IsActiveAndEnabled();
    if (shouldBeEnabled == c.enabledNotified)
        return;
    c.enabledNotified = shouldBeEnabled;
    if (shouldBeEnabled)
    {
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started && !b->startQueued)
        {
            b->startQueued = true;
            startQueue.emplace_back(b);
        }
    }
    else
    {
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::ActivationChanged(GameObject& go)
{
    Transform* parent = go.transform->GetParent();
    bool active = go.activeSelf && (!parent || parent->GetGameObject().activeInHierarchy);
    if (active == go.activeInHierarchy && (!active || go.everActive))
    {
        // Nothing changed here, so nothing changes below either.
        return;
    }
    go.activeInHierarchy = active;
    if (active)
        go.everActive = true;
    // Components first (so a parent is enabled before its children), then the children.
    for (std::size_t i = 0; i < go.components.size(); ++i)
    {
        Component& c = *go.components[i];
        if (c.IsPendingDestroy())
            continue;
        if (active && !c.awoken)
        {
            if (buildDepth > 0)
                awakeQueue.push_back(&c);
            else
                Awaken(c);
        }
        else
        {
            UpdateEnabledState(c);
        }
        // Deactivating an object ends the routines of its behaviours.
        if (!active)
            if (auto* b = dynamic_cast<Behaviour*>(&c))
                routines.StopAll(b->Id());
    }
    for (std::size_t i = 0; i < go.transform->children.size(); ++i)
        ActivationChanged(go.transform->children[i]->GetGameObject());
}

void Scene::AddRoot(Transform* t)
{
    roots.push_back(t);
}
void Scene::RemoveRoot(Transform* t)
{
    roots.erase(std::remove(roots.begin(), roots.end(), t), roots.end());
}

void Scene::MarkForDestroy(GameObject& go)
{
    if (go.IsPendingDestroy())
        return;
    go.MarkPendingDestroy();
    // What is marked runs nothing more: its routines and timers end now rather than when they fall due.
    routines.StopAll(go.Id());
    for (auto& c : go.components)
    {
        c->MarkPendingDestroy();
        routines.StopAll(c->Id());
    }
    for (Transform* child : go.transform->children)
        MarkForDestroy(child->GetGameObject());
}

void Scene::Destroy(GameObject* object)
{
    if (!object || object->IsPendingDestroy())
        return;
    MarkForDestroy(*object);
    destroyQueue.emplace_back(object);
}

void Scene::Destroy(Component* component)
{
    if (!component || component->IsPendingDestroy())
        return;
    if (component == &component->GetGameObject().GetTransform())
    {
        Log::Warning(Str("the transform of '", component->Name(), "' can't be destroyed on its own"));
        return;
    }
    component->MarkPendingDestroy();
    routines.StopAll(component->Id());
    componentDestroyQueue.emplace_back(component);
}

void Scene::Destroy(GameObject* object, float delaySeconds)
{
    if (!object || object->IsPendingDestroy())
        return;
    if (delaySeconds <= 0)
    {
        Destroy(object);
        return;
    }
    auto* timer = object->GetComponent<DestroyTimer>();
    if (!timer)
        timer = &object->AddComponent<DestroyTimer>();
    routines.StartTimer(
        *timer, delaySeconds, TimerClock::Game,
        [this, target = Ref<GameObject>(object)]
        {
            if (GameObject* go = target.Get())
                Destroy(go);
        },
        time);
}

GameObject* Scene::Find(std::string_view path) const
{
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Transform* r : roots)
    {
        if (r->IsPendingDestroy() || r->Name() != first)
            continue;
        if (slash == std::string_view::npos)
            return &r->GetGameObject();
        if (Transform* t = r->Find(path.substr(slash + 1)))
            return &t->GetGameObject();
    }
    return nullptr;
}

namespace
{
void CollectWithTag(const Transform& t, const std::string& tag, std::vector<GameObject*>& out, bool firstOnly)
{
    GameObject& go = t.GetGameObject();
    if (firstOnly && !out.empty())
        return;
    if (go.ActiveInHierarchy() && !go.IsPendingDestroy() && go.CompareTag(tag))
        out.push_back(&go);
    for (Transform* c : t.Children())
        CollectWithTag(*c, tag, out, firstOnly);
}
} // namespace

GameObject* Scene::FindWithTag(const std::string& tag) const
{
    std::vector<GameObject*> found;
    for (Transform* r : roots)
    {
        CollectWithTag(*r, tag, found, true);
        if (!found.empty())
            return found.front();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const
{
    std::vector<GameObject*> found;
    for (Transform* r : roots)
        CollectWithTag(*r, tag, found, false);
    return found;
}

void Scene::RunPass(std::vector<Behaviour*>& list, const char* step, void (Behaviour::*method)())
{
    // Behaviours added during the pass wait for the next one.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The behaviours live all over the heap; asking for the next ones early hides most of the misses.
        if (i + 16 < count)
            __builtin_prefetch(list[i + 16]);
        Behaviour* b = list[i];
        if (Steps(*b))
            Guarded(*b, step, [&] { (b->*method)(); });
    }
}

void Scene::RunStarts()
{
    // Starts can create behaviours that need their own Start in the same pass.
    for (std::size_t i = 0; i < startQueue.size(); ++i)
    {
        Behaviour* b = startQueue[i].Get();
        if (!b || b->started)
            continue;
        if (!b->IsActiveAndEnabled())
        {
            b->startQueued = false; // queued again when it is next enabled
            continue;
        }
        b->started = true;
        Guarded(*b, "Start", [&] { b->Start(); });
    }
    startQueue.clear();
}

void Scene::Step(float frameDelta)
{
    if (frameDelta < 0)
        frameDelta = 0;
    float simDelta = std::min(frameDelta, GameTime::MAX_FRAME_DELTA);
    ++time.frameCount;
    time.unscaledDeltaTime = frameDelta;
    time.unscaledTime += frameDelta;
    time.deltaTime = simDelta * time.timeScale;
    time.time += time.deltaTime;

    for (auto& s : systems)
        s->BeginFrame(*this);

    RunStarts();

    // Fixed steps: behaviours first, then the systems (physics and its callbacks).
    time.fixedAccumulator += time.deltaTime;
    while (time.fixedAccumulator >= GameTime::FIXED_DELTA - 1e-7)
    {
        time.fixedAccumulator -= GameTime::FIXED_DELTA;
        time.fixedTime += GameTime::FIXED_DELTA;
        time.inFixedStep = true;
        RunPass(fixedBehaviours, "FixedUpdate", &Behaviour::FixedUpdate);
        for (auto& s : systems)
            s->FixedStep(*this, GameTime::FIXED_DELTA);
        time.inFixedStep = false;
    }

    RunStarts();
    RunPass(updateBehaviours, "Update", &Behaviour::Update);

    routines.Tick(time);

    for (auto& s : systems)
        s->Animate(*this);

    RunPass(lateBehaviours, "LateUpdate", &Behaviour::LateUpdate);
    for (auto& s : systems)
        s->LateStep(*this);

    Sweep();
}

void Scene::FreeObject(GameObject& go)
{
    // What was made ahead for this object and never used goes with it.
    for (const Ref<GameObject>& ref : go.pool)
        if (GameObject* pooled = FindIncludingMarked(ref);
            pooled && pooled->pooled && !pooled->transform->parent)
        {
            MarkForDestroy(*pooled);
            FreeObject(*pooled);
        }
    go.pool.clear();
    // Children first, then the object's own components, then the object.
    while (!go.transform->children.empty())
    {
        Transform* child = go.transform->children.back();
        FreeObject(child->GetGameObject());
    }
    for (auto it = go.components.rbegin(); it != go.components.rend(); ++it)
    {
        Component& c = **it;
        if (c.enabledNotified)
        {
            c.enabledNotified = false;
            Guarded(c, "OnDisable", [&] { c.OnDisable(); });
        }
        if (c.awoken)
            Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    if (go.transform->parent)
        go.transform->DetachFromParent();
    else if (!go.pooled)
        RemoveRoot(go.transform);
    if (go.pooled)
        --pooledCount;
    std::size_t index = go.sceneIndex;
    if (index != objects.size() - 1)
    {
        std::swap(objects[index], objects.back());
        objects[index]->sceneIndex = index;
    }
    objects.pop_back(); // frees the object and its components
}

void Scene::Sweep()
{
    for (auto& s : systems)
        s->BeforeSweep(*this);
    // OnDestroy may destroy more; keep sweeping until nothing is left.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty())
    {
        for (auto* list : {&updateBehaviours, &fixedBehaviours, &lateBehaviours})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [](Behaviour* b) { return b->IsPendingDestroy(); }),
                        list->end());
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue);
        for (auto& ref : components)
        {
            Component* c = FindIncludingMarked(ref); // every one of them is marked
            if (!c)
                continue;
            GameObject& go = c->GetGameObject();
            if (c->enabledNotified)
            {
                c->enabledNotified = false;
                Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->awoken)
                Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            auto& list = go.components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
            ++go.componentVersion;
        }
        std::vector<Ref<GameObject>> gone;
        gone.swap(destroyQueue);
        for (auto& ref : gone)
            if (GameObject* go = FindIncludingMarked(ref))
                FreeObject(*go);
    }
}

void Scene::Clear()
{
    // Tweens go first, so that none of their callbacks runs on objects already freed.
    if (tweens)
        tweens->KillAll();
    std::vector<Transform*> top = roots;
    for (Transform* r : top)
        Destroy(&r->GetGameObject());
    Sweep();
    routines.Clear();
    startQueue.clear();
    awakeQueue.clear();
}

} // namespace swirl
