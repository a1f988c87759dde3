#pragma once

namespace swirl
{

class GameObject;
class ResourceStore;

/// Template path of the hexagon field's tile.
inline constexpr const char* HEXAGON_TEMPLATE = "Prefabs/Hexagon";

/// Builds one tile at unit size: a hexagonal prism 1 tall, pointed along z (1 from corner to corner,
/// 0.866 across its flat sides), its top at y = 0.5. It draws with two materials (body, outline), carries
/// a HexagonController, a hull collider on the "Ground" layer for characters to stand on, and a child
/// "InnerSize" whose renderer (not drawn) is one honeycomb row deep, 0.75.
void BuildHexagonTile(GameObject& root);

/// Registers BuildHexagonTile under HEXAGON_TEMPLATE (once: a second call leaves it as it is).
void RegisterHexagonTemplate(ResourceStore& store);

} // namespace swirl
