/*
 * Answers a component's questions through its owner, which GameObject::Attach sets, so the calls
 * that read it must not run in a component's constructor.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace swirl
{

Transform& Component::GetTransform() const
{
    return owner->GetTransform();
}
Scene& Component::GetScene() const
{
    return owner->GetScene();
}
const std::string& Component::Name() const
{
    return owner->Name();
}
bool Component::CompareTag(const std::string& tag) const
{
    return owner->CompareTag(tag);
}
bool Component::IsActiveAndEnabled() const
{
    return !IsPendingDestroy() && IsEnabled() && owner->ActiveInHierarchy();
}

} // namespace swirl
