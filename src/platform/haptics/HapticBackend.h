#pragma once

#include "platform/haptics/HapticType.h"

#include <string_view>

namespace swirl
{

// What plays vibrations: SDL (a haptic device or a game controller's rumble) or the null output. A backend
// with nothing to vibrate does nothing, quietly, however often it is asked.
class HapticBackend
{
public:
    virtual ~HapticBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual void Play(HapticType type) = 0;
};

} // namespace swirl
