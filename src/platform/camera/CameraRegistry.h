#pragma once

#include "platform/core/Object.h"

#include <vector>

namespace swirl
{

class VirtualCamera;

// The virtual cameras that are enabled, in the order they were enabled: the camera brain blends to the
// live one of the highest priority, and among equals the most recently enabled wins.
class CameraRegistry
{
public:
    /// Puts the camera last (moving it there when already listed).
    void Add(VirtualCamera& camera);
    /// Takes the camera off the list.
    void Remove(VirtualCamera& camera);
    /// The enabled cameras, the most recently enabled last.
    const std::vector<Ref<VirtualCamera>>& Enabled() const { return cameras; }

private:
    std::vector<Ref<VirtualCamera>> cameras;
};

} // namespace swirl
