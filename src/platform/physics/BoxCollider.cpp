#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace swirl
{

void BoxCollider::SetSize(Vector3 value)
{
    if (size == value)
        return;
    size = value;
    ShapeChanged();
}

float BoxCollider::LocalVolume() const
{
    return std::fabs(size.x * size.y * size.z);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const
{
    btVector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                   std::fabs(size.z * scale.z) * 0.5f);
    half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet keeps the margin inside the box; thin boxes need a thinner one or they would grow.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()})));
    return box;
}

} // namespace swirl
