/*
 * Keeps the list of enabled cameras free of duplicates and in enabling order by erasing a camera
 * before appending it.
 */
#include "platform/camera/CameraRegistry.h"

#include "platform/camera/VirtualCamera.h"

#include <algorithm>

namespace swirl
{

void CameraRegistry::Add(VirtualCamera& camera)
{
    Remove(camera);
    cameras.push_back(Ref<VirtualCamera>(&camera));
}

void CameraRegistry::Remove(VirtualCamera& camera)
{
    Ref<VirtualCamera> self(&camera);
    cameras.erase(std::remove(cameras.begin(), cameras.end(), self), cameras.end());
}

} // namespace swirl
