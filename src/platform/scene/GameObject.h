#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace swirl
{

class Scene;

// A named, tagged and layered object of the scene with a transform and components.
// Made only by the scene (Scene::CreateGameObject, Scene::Instantiate), destroyed only through it.
class GameObject : public Object
{
public:
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activates or deactivates the object; its descendants follow in the hierarchy.
    void SetActive(bool value);

    /// Made ahead and kept out of the world (Scene::CreatePooled) until Scene::Unpool.
    bool IsPooled() const { return pooled; }

    Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    /// Adds a component; while a template is being built its Awake waits until the build ends.
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        if constexpr (std::is_base_of_v<Behaviour, T>)
        {
            Behaviour& b = ref;
            b.hasUpdate = !InheritsUpdate<T>();
            b.hasFixedUpdate = !InheritsFixedUpdate<T>();
            b.hasLateUpdate = !InheritsLateUpdate<T>();
        }
        Attach(std::move(owned));
        return ref;
    }
    /// The first component of type T (or derived), or null.
    template <class T> T* GetComponent() const
    {
        for (const auto& c : components)
            if (!c->IsPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : components)
            if (!c->IsPendingDestroy())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
    }
    /// Searches this object and then its descendants, depth first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* c : transform->Children())
            if (T* t = c->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy)
            return;
        GetComponents<T>(out);
        for (Transform* c : transform->Children())
            c->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    /// Searches this object and then its ancestors.
    template <class T> T* GetComponentInParent() const
    {
        for (const Transform* t = transform; t; t = t->GetParent())
            if (T* c = t->GetGameObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// Moves on whenever a component is added or removed (lets callers cache what they looked up).
    std::uint32_t ComponentVersion() const { return componentVersion; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& owner, std::string objectName);
    // True when T's step is Behaviour's own empty one: &T::Update then names Behaviour::Update, whose type
    // says so. An override anywhere between Behaviour and T names another class's member, and a step that
    // can't be named from here (a private override) counts as overridden.
    template <class T> static constexpr bool InheritsUpdate()
    {
        if constexpr (requires { &T::Update; })
            return std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        else
            return false;
    }
    template <class T> static constexpr bool InheritsFixedUpdate()
    {
        if constexpr (requires { &T::FixedUpdate; })
            return std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
        else
            return false;
    }
    template <class T> static constexpr bool InheritsLateUpdate()
    {
        if constexpr (requires { &T::LateUpdate; })
            return std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        else
            return false;
    }
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool everActive = false;
    bool pooled = false;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::size_t sceneIndex = 0; // slot in the scene's object list
    std::uint32_t componentVersion = 0;
    // Pooled objects freed with this one unless they have entered the world.
    std::vector<Ref<GameObject>> pool;
};

template <class T> T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner->GetComponentInChildren<T>(includeInactive);
}

} // namespace swirl
