#pragma once

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <memory>

namespace swirl
{

class Collider;
class Material;

// One tile of a hexagon field. It can be touched once: its rim fades into its body colour while the body
// turns to the touched colour over the decay time, then the tile sinks 2.5 below its place, shrinks to
// nothing and greys out over a second, taking its collider with it so whoever stood there falls. On a
// regenerating field it is touchable again a second after the fall began and back in place, solid,
// `regenTime` + 1 s after it.
class HexagonController : public Behaviour
{
public:
    /// How far a crumbling tile sinks, and how long the sinking, shrinking and greying take.
    static constexpr float SINK_DEPTH = 2.5f;
    static constexpr float FALL_TIME = 1.0f;

    const char* TypeName() const override { return "HexagonController"; }
    void Inspect(nlohmann::json& out) const override;

    Color baseColor;
    Color outlineColor;
    Color touchedColor;
    float hexagonDecayTime = 1;
    float regenTime = 3;
    bool isRegenerating = false;
    bool isTouched = false;
    Vector3 baseScale{1, 1, 1};
    /// The tile renderer's first material (the body) and second (the outline), its own copies.
    std::shared_ptr<Material> baseRenderer;
    std::shared_ptr<Material> outlineRenderer;

    /// Called by the field for each new tile: stores the values, sets the tile's scale and colours.
    void SetHexagon(Color setBaseColor, Color setOutlineColor, Color setTouchedColor,
                    float setHexagonDecayTime, bool setIsRegenerating, float setRegenTime,
                    Vector3 setBaseScale);
    /// Starts the tile's decay; ignored while it is already touched.
    void HexagonTouched();

    /// Whether the tile is out of its place (fallen, or not yet risen back): nothing can stand on it.
    bool IsGone() const { return gone; }
    /// How many times the tile has been touched.
    int TouchCount() const { return touches; }

private:
    void Fall();

    bool gone = false;
    int touches = 0;
    /// World height of the tile in its place, kept from its first fall so a tile touched again before it
    /// has risen back still returns to where it belongs.
    float restHeight = 0;
};

} // namespace swirl
