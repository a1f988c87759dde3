#pragma once

#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swirl
{

class Behaviour;
class Component;
class EngineContext;
class GameObject;
class Transform;
class TweenManager;

/// Builds a template's content onto a freshly made root object.
using TemplateBuilder = std::function<void(GameObject& root)>;

// The one scene: owns every game object, runs the frame (fixed steps, starts, steps, routines, tweens,
// late steps) and frees destroyed objects at the end of the frame, children first. Its objects reach the
// engine's services (input, screen, random source, resources...) through Engine().
class Scene
{
public:
    /// A scene with an engine context of its own (tools and tests: nothing is shared with another scene).
    Scene();
    /// A scene on the composition root's context, which must outlive it.
    explicit Scene(EngineContext& context);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Makes an empty active object (top level when parent is null). A custom transform (a rect transform)
    /// can be supplied.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr,
                                 std::unique_ptr<Transform> transform = nullptr);
    /// Builds a template: the root is placed at the given local placement under parent, the builder fills it,
    /// then the creation steps of its components run.
    /// The position is in world space; without a rotation the template keeps its own.
    GameObject& Instantiate(const TemplateBuilder& builder, std::string name, Vector3 position = {},
                            std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr);
    /// Instantiates the template registered in the resource store under path (throws ResourceNotFound).
    /// The root is named after the path's last segment.
    GameObject& Instantiate(std::string_view path, Vector3 position = {},
                            std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr);

    /// Makes an object ahead of its time, kept out of the world until Unpool: it has no parent and is not
    /// among the roots (no query, step, draw, physics or inspection reaches it), its components don't
    /// wake, and it counts in no ObjectCount. Objects made under it are pooled with it. It is freed with
    /// `owner` unless it has entered the world by then.
    GameObject& CreatePooled(std::string name, GameObject& owner);
    /// Puts a pooled object (and what was made under it) into the world under parent: `place` sets its
    /// transform there first, then it is as if it had just been made there, its components woken in the
    /// order they were added. An object that is not a pooled root is left as it is.
    template <class Place> void Unpool(GameObject& object, Transform* parent, Place&& place);
    /// Frees a pooled root (and what was made under it) at once: nothing has seen it, so nothing waits
    /// for the sweep. Anything else is left as it is.
    void FreePooled(GameObject& object);

    /// Marks a game object (with its descendants) for destruction at the end of the frame.
    void Destroy(GameObject* object);
    /// Marks a component for destruction at the end of the frame (a transform can't be destroyed alone).
    void Destroy(Component* component);
    /// Destroys after a delay of game time.
    void Destroy(GameObject* object, float delaySeconds);

    /// An object by path from the top level ("Canvas/SafeArea/LevelsSection"); null when absent.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    /// The first component of type T on any active object, in hierarchy order.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    const std::vector<Transform*>& Roots() const { return roots; }
    /// Objects in the world (pooled ones are not counted).
    std::size_t ObjectCount() const { return objects.size() - pooledCount; }

    GameTime& Time() { return time; }
    const GameTime& Time() const { return time; }
    RoutineScheduler& Routines() { return routines; }

    /// Adds an engine system; the scene owns it.
    template <class T> T& AddSystem(std::unique_ptr<T> system)
    {
        T& ref = *system;
        systems.push_back(std::move(system));
        return ref;
    }
    template <class T> T* GetSystem() const
    {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    /// The engine's services this scene runs on.
    EngineContext& Engine() const { return *context; }
    /// The scene's tweens, advanced once per frame after the routines (installed on first use).
    TweenManager& Tweens();

    /// One frame of the simulation: time, fixed steps, starts, steps, routines, tweens, late steps, sweep.
    void Step(float frameDelta);
    /// Frees everything marked for destruction (normally at the end of Step).
    void Sweep();
    /// Kills every tween, then destroys every object (at once) and stops every routine; the scene is empty
    /// afterwards.
    void Clear();

    /// True while a template is being built (creation steps wait until it is done).
    bool IsBuilding() const { return buildDepth > 0; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    std::vector<Transform*>& MutableRoots() { return roots; }
    void RegisterComponent(Component& c);
    void Awaken(Component& c);
    void UpdateEnabledState(Component& c);
    void ActivationChanged(GameObject& go);
    void MarkForDestroy(GameObject& go);
    void FreeObject(GameObject& go);
    GameObject& NewObject(std::string name, std::unique_ptr<Transform> transform);
    bool AttachPooled(GameObject& go, Transform* parent);
    void WakePooled(GameObject& go);
    void RunStarts();
    void RunPass(std::vector<Behaviour*>& list, const char* step, void (Behaviour::*method)());
    static bool Steps(const Behaviour& b);
    template <class Fn> void Guarded(Component& c, const char* step, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    // Behaviours with a step of their own, per step, in creation order.
    std::vector<Behaviour*> updateBehaviours;
    std::vector<Behaviour*> fixedBehaviours;
    std::vector<Behaviour*> lateBehaviours;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Component*> awakeQueue; // creation steps waiting for the template build to finish
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::unique_ptr<EngineContext> ownContext;
    EngineContext* context;
    std::vector<std::unique_ptr<SceneSystem>> systems;
    TweenManager* tweens = nullptr;
    RoutineScheduler routines;
    GameTime time;
    int buildDepth = 0;
    std::size_t pooledCount = 0;
};

} // namespace swirl

#include "platform/scene/GameObject.h"

namespace swirl
{
template <class Place> void Scene::Unpool(GameObject& object, Transform* parent, Place&& place)
{
    if (!AttachPooled(object, parent))
        return;
    place(object.GetTransform());
    WakePooled(object);
}
template <class T> T* Scene::FindObjectOfType(bool includeInactive) const
{
    for (Transform* r : roots)
        if (T* t = r->GetGameObject().template GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}
} // namespace swirl
