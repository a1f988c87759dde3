#pragma once

#include "platform/haptics/HapticType.h"
#include "platform/scene/Behaviour.h"

namespace swirl
{

// Plays vibrations unless the player switched them off. Whether they are on is read from the saved
// settings when the game starts; the settings panel sets isHapticsEnabled directly when the switch flips.
class HapticManager : public Behaviour
{
public:
    const char* TypeName() const override { return "HapticManager"; }
    void Inspect(nlohmann::json& out) const override;

    void Awake() override;
    void Start() override;

    /// Plays the pattern when vibration is on; otherwise nothing happens.
    void Haptic(HapticType hapticType);

    bool isHapticsEnabled = false;
};

} // namespace swirl
