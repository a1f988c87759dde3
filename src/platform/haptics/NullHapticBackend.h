#pragma once

#include "platform/haptics/HapticBackend.h"

#include <vector>

namespace swirl
{

// Vibrates nothing; remembers every request so that tests can count them.
class NullHapticBackend : public HapticBackend
{
public:
    std::string_view Name() const override { return "null"; }
    void Play(HapticType type) override { played.push_back(type); }

    const std::vector<HapticType>& Played() const { return played; }
    void ClearLog() { played.clear(); }

private:
    std::vector<HapticType> played;
};

} // namespace swirl
