#pragma once

#include <stdexcept>
#include <string>

namespace swirl
{

// A fault of the scene's camera rig: a virtual camera not named after a camera role, a camera missing
// its follow or noise, or a role asked for that has no camera. It is a configuration fault of the scene.
class CameraRigError : public std::runtime_error
{
public:
    explicit CameraRigError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace swirl
