/*
 * Keeps an object's components and passes layer, activity and parent changes on to them or to the
 * scene, doing nothing when a layer or active flag is set to its present value.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace swirl
{

GameObject::GameObject(Scene& owner, std::string objectName) : scene(&owner), name(std::move(objectName)) {}

GameObject::~GameObject()
{
    // Components go in reverse order of addition, the transform last.
    while (!components.empty())
        components.pop_back();
}

void GameObject::SetLayer(int value)
{
    if (layer == value)
        return;
    layer = value;
    // By index, as a hook that adds a component may reallocate the vector.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (!components[i]->IsPendingDestroy())
            components[i]->OnLayerChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    // The owner must be set before registering, as the component reaches its scene through it.
    component->owner = this;
    Component& c = *component;
    components.push_back(std::move(component));
    ++componentVersion;
    scene->RegisterComponent(c);
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    scene->ActivationChanged(*this);
}

void GameObject::OnParentChanged()
{
    RefreshActiveInHierarchy();
    for (auto& c : components)
        if (!c->IsPendingDestroy())
            c->OnTransformParentChanged();
}

} // namespace swirl
