#pragma once

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <string>
#include <vector>

namespace swirl
{

class HexagonController;

// A square patch of hexagonal tiles that crumble under whoever runs over them. When it starts it lays out
// `fieldSize` rows of `fieldSize` tiles from `hexagonPrefab`, centred on the world x-z origin: rows step
// in z by the depth of the tile's "InnerSize" child (the honeycomb pitch), odd rows shift by half a tile
// in x, and the tiles' tops lie at the field's height. Every physics step of a running game, a character
// (the player or a bot) whose feet rest on a tile touches it; once its tile has fallen, nothing holds
// the character up and the course's fall check ends it.
class HexagonField : public Behaviour
{
public:
    /// How far above or below a tile's top a character's feet may be and still stand on it.
    static constexpr float STAND_TOLERANCE = 0.35f;
    /// The radius of a character's foot: a little under its body's, so brushing a tile's rim is no touch.
    static constexpr float FOOT_RADIUS = 0.3f;

    const char* TypeName() const override { return "HexagonField"; }
    void Inspect(nlohmann::json& out) const override;
    void Start() override;
    void FixedUpdate() override;

    /// Template path of the tile.
    std::string hexagonPrefab = "Prefabs/Hexagon";
    int fieldSize = 5;
    /// The tile's x and z scale, and its y scale.
    float hexagonSize = 1;
    float hexagonHeight = 1;
    /// Gap between neighbouring tiles.
    float hexagonPadding = 0.05f;
    Color baseColor;
    Color outlineColor;
    Color touchedColor;
    float hexagonDecayTime = 1;
    bool isRegenerating = false;
    float regenTime = 3;

    /// Lays the tiles out (done once, when the field starts).
    void Layout();
    /// Touches the tiles in place that a character's foot at `foot` (world) stands on: those whose top is
    /// at the foot's height and whose centre is within half a tile's width plus FOOT_RADIUS. True when
    /// one was touched.
    bool TouchAt(Vector3 foot);

    const std::vector<Ref<HexagonController>>& Tiles() const { return tiles; }
    /// Touches made on this field's tiles so far.
    int TilesTouched() const;
    /// Tiles out of their place at the moment.
    int TilesGone() const;
    /// The tile's measured size: its renderer's bounds (B) and its "InnerSize" child's (Bi).
    Vector3 TileSize() const { return tileSize; }
    Vector3 InnerSize() const { return innerSize; }

private:
    std::vector<Ref<HexagonController>> tiles;
    Vector3 tileSize{};
    Vector3 innerSize{};
    bool laidOut = false;
};

} // namespace swirl
