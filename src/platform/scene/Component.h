#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace swirl
{

class GameObject;
class Transform;
class Scene;

// What the engine's per-frame passes look for, so that they find it without asking each component's type.
enum class ComponentRole : std::uint8_t
{
    Other,
    Renderer,       // a Renderer: mesh, sprite, text or trail
    ParticleSystem, // a ParticleSystem
};

// Anything attached to a game object. The game object owns its components; the scene drives their
// lifecycle hooks. Components never outlive their game object.
class Component : public Object
{
public:
    /// `role` is for the engine's own kinds; everything else is Other.
    explicit Component(ComponentRole r = ComponentRole::Other) : role(r) {}
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const std::string& Name() const;
    /// Compares the owning game object's tag.
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    /// Component type name for debugging and the automation driver's tree view.
    virtual const char* TypeName() const { return "Component"; }
    /// Adds what the automation driver's query reports of this component (text, colour, fill, value...).
    virtual void Inspect(nlohmann::json& /*out*/) const {}

    // Lifecycle hooks, called by the scene on the main thread.
    /// Once, when the component exists and its object is first active in the hierarchy.
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Each time it stops being active and enabled (also before destruction).
    virtual void OnDisable() {}
    /// Once, at the end-of-frame sweep that frees it.
    virtual void OnDestroy() {}
    /// After the transform's parent changed.
    virtual void OnTransformParentChanged() {}
    /// After the object's layer changed (the physics world re-reads its collision rules).
    virtual void OnLayerChanged() {}

    /// Whether the component counts as enabled (behaviours can be switched off; others always count).
    virtual bool IsEnabled() const { return true; }
    /// Enabled, its object active in the hierarchy, and not marked for destruction.
    bool IsActiveAndEnabled() const;
    /// What kind of engine component this is, as far as the frame's passes care.
    ComponentRole Role() const { return role; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool awoken = false;
    bool enabledNotified = false; // OnEnable was delivered and OnDisable not yet
    ComponentRole role;
};

} // namespace swirl
