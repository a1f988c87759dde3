#include "content/templates/LevelBuilder.h"

#include "content/looks/HazardLooks.h"
#include "content/templates/HexagonTemplate.h"
#include "content/templates/SceneryBuilder.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "world/Bob.h"
#include "world/CoinAnimationController.h"
#include "world/HexagonField.h"
#include "world/HoverPlatformController.h"
#include "world/LevelAtmosphere.h"
#include "world/Rotate.h"
#include "world/Sliceable.h"
#include "world/Slicer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace swirl
{

namespace
{
// The palette of the level furniture the files don't colour.
constexpr Color COIN_COLOUR = RgbColour(0xFFD45C);
constexpr Color JUMPER_COLOUR = RgbColour(0x9BE7B0);
constexpr Color JUMPER_RIM_COLOUR = RgbColour(0x5CC98A);
constexpr Color CHECKER_DARK = RgbColour(0x3B3350);
constexpr Color CHECKER_LIGHT = RgbColour(0xFFFFFF);
constexpr Color BLADE_COLOUR = RgbColour(0xB8C4CE);
constexpr Color HOVER_COLOUR = RgbColour(0xC9B6FF);
constexpr Color HOVER_GLOW_COLOUR = RgbColour(0x7FE0FF);

// Coins hover at about the height of the hole so they are collected by running through them.
constexpr float COIN_HEIGHT = 0.8f;
constexpr float COIN_RADIUS = 0.38f;
constexpr float SPIKE_SPACING = 0.7f;
constexpr int MAX_SPIKES_PER_ROW = 12;
constexpr float CHECKER = 0.5f;
constexpr float FINISH_HEIGHT = 4.0f;
// Mass per cubic unit of a prop: light enough for a runner to shove a crate, heavy enough not to fly.
constexpr float PROP_DENSITY = 0.6f;
// The height over a hover platform's top in which a runner counts as standing on it.
constexpr float HOVER_REACH_HEIGHT = 0.6f;
// The strength figures: about 0.9 world units tall (some 60 pixels from the play camera on a 450 x 800
// screen), a little before the face so the billboard never sinks into the wall.
constexpr float STRENGTH_LABEL_SIZE = 3.6f;
constexpr float STRENGTH_LABEL_GAP = 0.35f;
constexpr Color STRENGTH_OUTLINE_COLOUR = RgbColour(0x2A2140);

struct Meshes
{
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 20);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.0f, 12);
};
const Meshes& Shapes()
{
    static const Meshes meshes;
    return meshes;
}

Color Scaled(Color c, float k)
{
    return {c.r * k, c.g * k, c.b * k, c.a};
}

GameObject& Child(GameObject& parent, std::string name, Vector3 localPosition = {},
                  Vector3 localScale = {1, 1, 1}, Quaternion localRotation = Quaternion::Identity())
{
    GameObject& go = parent.GetScene().CreateGameObject(std::move(name), &parent.GetTransform());
    Transform& t = go.GetTransform();
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    t.SetLocalScale(localScale);
    return go;
}

MeshRenderer& Draw(GameObject& go, const std::shared_ptr<Mesh>& mesh, Color colour)
{
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(LevelBuilder::MaterialFor(colour));
    return renderer;
}

void BuildFloor(GameObject& floors, const LevelData& level, const ThemeData& theme, const FloorData& f,
                std::size_t index)
{
    Color colour = f.color.value_or(level.floorColor.value_or(theme.floorColor));
    Color edgeColour = level.edgeColor.value_or(theme.edgeColor);
    GameObject& slab =
        Child(floors, Str("Floor", index), {f.x, -0.5f, f.z + f.length / 2}, {f.width, 1.0f, f.length});
    slab.SetLayer(PhysicsLayers::GROUND);
    slab.AddComponent<BoxCollider>();
    Draw(slab, Shapes().box, colour);

    // A darker trim along both sides marks the edge to fall off; it has no collider, so it neither
    // widens the floor nor trips the runner.
    for (int side : {-1, 1})
    {
        GameObject& edge =
            Child(floors, Str("Floor", index, side < 0 ? "EdgeL" : "EdgeR"),
                  {f.x + side * (f.width / 2 + 0.12f), -0.49f, f.z + f.length / 2}, {0.24f, 1.04f, f.length});
        Draw(edge, Shapes().box, edgeColour).castsOutline = false;
    }
    // Faint bands across the floor every few metres make the speed readable from the camera.
    constexpr float BAND_EVERY = 6.0f;
    for (float z = f.z + BAND_EVERY / 2; z < f.z + f.length - 0.5f; z += BAND_EVERY)
    {
        GameObject& band =
            Child(floors, Str("Floor", index, "Band"), {f.x, 0.003f, z}, {f.width * 0.92f, 0.01f, 0.8f});
        Draw(band, Shapes().box, Scaled(colour, 0.93f)).castsOutline = false;
    }
}

// The wall's strength, in big outlined figures just before the face a runner meets, so a player sees
// from afar which walls the hole's Size can break. It is a child of the wall: it goes when the wall
// breaks.
void AddStrengthLabel(GameObject& wall, const WallData& w)
{
    Vector3 unscale{1 / w.size.x, 1 / w.size.y, 1 / w.size.z};
    GameObject& label = Child(wall, "StrengthLabel",
                              Vector3::Scale({0, 0, -(w.size.z / 2 + STRENGTH_LABEL_GAP)}, unscale), unscale);
    auto& text = label.AddComponent<TextRenderer>();
    text.fontSize = std::min(STRENGTH_LABEL_SIZE, w.size.y / TextRenderer::WORLD_UNITS_PER_SIZE * 0.8f);
    text.color = Color::White();
    text.outlineColor = STRENGTH_OUTLINE_COLOUR;
    text.outlineWidth = 0.15f;
    text.SetText(std::to_string(w.strength));
}

void BuildWall(GameObject& walls, const ThemeData& theme, const WallData& w, std::size_t index,
               const WallDecorator& decorate)
{
    GameObject& wall = Child(walls, Str("Wall", index), w.position + Vector3{0, w.size.y / 2, 0}, w.size);
    wall.SetTag("Wall");
    wall.SetLayer(PhysicsLayers::WALL);
    Draw(wall, Shapes().box, w.color.value_or(theme.WallColor(w.strength)));
    wall.AddComponent<BoxCollider>();
    // Frozen until broken: solid to a hole too weak for it, and as cheap as a fixed collider.
    auto& body = wall.AddComponent<RigidBody>(w.size.x * w.size.y * w.size.z);
    body.SetConstraints(RigidBodyConstraints::FreezeAll);
    wall.AddComponent<DemolitionComponent>(w.fragments, w.seed);
    AddStrengthLabel(wall, w);
    if (decorate)
        decorate(wall, w);
}

void BuildCoins(GameObject& coins, const CoinLineData& line, std::size_t& counter)
{
    for (int i = 0; i < line.count; ++i)
    {
        float t = line.count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(line.count - 1);
        Vector3 at = line.from + (line.to - line.from) * t + Vector3{0, COIN_HEIGHT, 0};
        std::size_t n = counter++;
        GameObject& coin = Child(coins, Str("Coin", n), at);
        coin.SetTag("Coin");
        coin.AddComponent<SphereCollider>(COIN_RADIUS + 0.1f).SetTrigger(true);
        // Each coin starts its spin at a random turn, so a line glints out of step.
        GameObject& spin = Child(coin, "Spin");
        spin.AddComponent<Rotate>(1.0f, Vector3{0, 180, 0});
        spin.AddComponent<CoinAnimationController>();
        GameObject& face =
            Child(spin, "Face", {}, {COIN_RADIUS * 2, 0.12f, COIN_RADIUS * 2}, Quaternion::Euler(90, 0, 0));
        Draw(face, Shapes().cylinder, COIN_COLOUR);
    }
}

void BuildJumper(GameObject& jumpers, const JumperData& j, std::size_t index)
{
    GameObject& jumper = Child(jumpers, Str("Jumper", index), j.position);
    jumper.SetTag("Jumper");
    auto& trigger = jumper.AddComponent<BoxCollider>(Vector3{j.size, 0.8f, j.size});
    trigger.SetCenter({0, 0.4f, 0});
    trigger.SetTrigger(true);

    // The sparks come first among the children: the hole plays the jumper's first particle system.
    GameObject& sparks = Child(jumper, "Sparks", {0, 0.2f, 0});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 0.6f;
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, 28}};
    ps.shape = EmitShape::Cone;
    ps.shapeRadius = j.size * 0.4f;
    ps.coneAngle = 20;
    ps.startSpeed = {4.0f, 7.0f};
    ps.startLifetime = {0.4f, 0.7f};
    ps.startSize = {0.12f, 0.22f};
    ps.startColor = RgbColour(0xFFFFFF);
    ps.startColorMax = JUMPER_COLOUR;
    ps.gravityModifier = 0.8f;
    ps.endSizeFactor = 0.3f;
    ps.simulationSpace = SimulationSpace::World;

    GameObject& rim = Child(jumper, "Rim", {0, 0.06f, 0}, {j.size, 0.12f, j.size});
    Draw(rim, Shapes().cylinder, JUMPER_RIM_COLOUR);
    // The spring top bobs on its own: a pad that looks ready to throw.
    GameObject& pad = Child(jumper, "Pad", {0, 0.16f, 0}, {j.size * 0.8f, 0.1f, j.size * 0.8f});
    Draw(pad, Shapes().cylinder, JUMPER_COLOUR);
    TransformTweens::LocalMoveY(pad.GetTransform(), 0.26f, 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    for (int k = 0; k < 3; ++k)
    {
        GameObject& chevron = Child(jumper, Str("Arrow", k), {0, 0.25f, (k - 1) * j.size * 0.25f},
                                    {j.size * 0.3f, 0.08f, j.size * 0.12f}, Quaternion::Euler(0, 45, 0));
        Draw(chevron, Shapes().box, CHECKER_LIGHT).castsOutline = false;
    }
}

// A machine body in yellow with black warning stripes.
MeshRenderer& DrawHazard(GameObject& go, const std::shared_ptr<Mesh>& mesh)
{
    auto& renderer = go.AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    ThemePattern stripes{HazardLooks::STRIPE_PATTERN, HazardLooks::STRIPE_BLACK, HazardLooks::STRIPE_SCALE,
                         HazardLooks::STRIPE_SIZE, 0};
    renderer.SetSharedMaterial(LevelBuilder::PatternedMaterialFor(HazardLooks::STRIPE_YELLOW, stripes));
    return renderer;
}

// A row of teeth from `from` to `to` (in the parent's space), each sticking out along `outward`: the
// jaw of a slider, the saw of a spinning bar or a blade. Teeth are looks only: the trap's collider is
// what hurts.
void AddTeeth(GameObject& parent, Vector3 from, Vector3 to, Vector3 outward, Color colour)
{
    float length = (to - from).Magnitude();
    int count = std::max(2, static_cast<int>(length / HazardLooks::TOOTH_SPACING));
    float radius = std::min(length / static_cast<float>(count), HazardLooks::TOOTH_SPACING) * 0.5f;
    Quaternion point = Quaternion::FromToRotation(Vector3::Up(), outward);
    for (int i = 0; i < count; ++i)
    {
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        Vector3 at = from + (to - from) * t + outward * (HazardLooks::TOOTH_LENGTH / 2);
        GameObject& tooth =
            Child(parent, "Tooth", at, {radius * 2, HazardLooks::TOOTH_LENGTH, radius * 2}, point);
        Draw(tooth, Shapes().cone, colour);
    }
}

// Cones over a footprint: the part of a trap a player should read as "do not touch".
void AddSpikes(GameObject& parent, Vector3 footprint, float baseY, float height)
{
    int nx = std::clamp(static_cast<int>(footprint.x / SPIKE_SPACING), 1, MAX_SPIKES_PER_ROW);
    int nz = std::clamp(static_cast<int>(footprint.z / SPIKE_SPACING), 1, MAX_SPIKES_PER_ROW);
    float sx = footprint.x / static_cast<float>(nx), sz = footprint.z / static_cast<float>(nz);
    float radius = std::min(sx, sz) * 0.45f;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k)
        {
            Vector3 at{-footprint.x / 2 + sx * (static_cast<float>(i) + 0.5f), baseY + height / 2,
                       -footprint.z / 2 + sz * (static_cast<float>(k) + 0.5f)};
            GameObject& spike = Child(parent, "Spike", at, {radius * 2, height, radius * 2});
            Draw(spike, Shapes().cone, HazardLooks::DANGER_RED);
        }
}

void BuildTrap(GameObject& traps, const TrapData& t, std::size_t index)
{
    GameObject& trap = Child(traps, Str("Trap", index, TrapKindName(t.kind)), t.position);
    Vector3 s = t.size;
    switch (t.kind)
    {
    case TrapKind::Spikes:
    {
        trap.SetTag("Trap");
        trap.AddComponent<BoxCollider>(s).SetCenter({0, s.y / 2, 0});
        GameObject& plate = Child(trap, "Plate", {0, 0.06f, 0}, {s.x, 0.12f, s.z});
        DrawHazard(plate, Shapes().box);
        AddSpikes(trap, s, 0.12f, std::max(0.1f, s.y - 0.12f));
        break;
    }
    case TrapKind::Slider:
    {
        trap.SetTag("Trap");
        trap.AddComponent<BoxCollider>(s).SetCenter({0, s.y / 2, 0});
        // Kinematic: moved by its tween, it pushes what it hits instead of passing through.
        trap.AddComponent<RigidBody>(10.0f).SetKinematic(true);
        float bodyHeight = s.y * 0.6f;
        GameObject& block = Child(trap, "Block", {0, bodyHeight / 2, 0}, {s.x, bodyHeight, s.z});
        DrawHazard(block, Shapes().box);
        AddSpikes(trap, {s.x, 0, s.z}, bodyHeight, s.y - bodyHeight);
        // Jaws on the faces it rams with, across its run.
        bool alongX = std::abs(t.travel.x) >= std::abs(t.travel.z);
        for (float side : {-1.0f, 1.0f})
        {
            Vector3 outward = alongX ? Vector3{side, 0, 0} : Vector3{0, 0, side};
            Vector3 face = Vector3::Scale(outward, s) * 0.5f + Vector3{0, bodyHeight / 2, 0};
            Vector3 across = alongX ? Vector3{0, 0, s.z / 2} : Vector3{s.x / 2, 0, 0};
            AddTeeth(trap, face - across, face + across, outward, HazardLooks::TOOTH_STEEL);
        }
        TransformTweens::LocalMove(trap.GetTransform(), t.position + t.travel, t.duration)
            .SetEase(Ease::InOutSine)
            .SetDelay(t.delay)
            .SetLoops(-1, LoopType::Yoyo);
        break;
    }
    case TrapKind::Spinner:
    {
        // The post is scenery; the bar turning above it is the trap.
        float barY = 0.25f + s.y / 2;
        GameObject& post =
            Child(trap, "Post", {0, (barY + s.y / 2 + 0.2f) / 2, 0}, {0.5f, barY + s.y / 2 + 0.2f, 0.5f});
        Draw(post, Shapes().cylinder, HazardLooks::MOUNT_GREY);
        GameObject& bar = Child(trap, "Bar", {0, barY, 0});
        bar.SetTag("Trap");
        bar.AddComponent<BoxCollider>(s);
        bar.AddComponent<RigidBody>(10.0f).SetKinematic(true);
        bar.AddComponent<Rotate>(t.speed, t.eulerAngles);
        GameObject& beam = Child(bar, "Beam", {}, s);
        DrawHazard(beam, Shapes().box);
        // A saw along both edges that lead as it turns, red knobs at the tips, a hub over the post.
        for (float side : {-1.0f, 1.0f})
            AddTeeth(bar, {-s.x / 2, 0, side * s.z / 2}, {s.x / 2, 0, side * s.z / 2}, {0, 0, side},
                     HazardLooks::TOOTH_STEEL);
        for (int end : {-1, 1})
        {
            GameObject& knob =
                Child(bar, "Knob", {end * s.x / 2, 0, 0}, {s.y * 1.3f, s.y * 1.3f, s.y * 1.3f});
            Draw(knob, Shapes().cylinder, HazardLooks::DANGER_RED);
        }
        GameObject& hub = Child(bar, "Hub", {0, s.y / 2, 0}, {s.z * 2.2f, 0.12f, s.z * 2.2f});
        Draw(hub, Shapes().cylinder, HazardLooks::DANGER_RED);
        break;
    }
    }
}

// A field object only: its tiles are laid out from the tile template when it starts.
void BuildHexagonField(GameObject& fields, const HexagonFieldData& h, std::size_t index)
{
    GameObject& go = Child(fields, Str("HexagonField", index), h.position);
    auto& field = go.AddComponent<HexagonField>();
    field.hexagonPrefab = HEXAGON_TEMPLATE;
    field.fieldSize = h.fieldSize;
    field.hexagonSize = h.hexagonSize;
    field.hexagonHeight = h.hexagonHeight;
    field.hexagonPadding = h.hexagonPadding;
    field.baseColor = h.baseColor;
    field.outlineColor = h.outlineColor;
    field.touchedColor = h.touchedColor;
    field.hexagonDecayTime = h.hexagonDecayTime;
    field.isRegenerating = h.isRegenerating;
    field.regenTime = h.regenTime;
}

// The closed mesh of a prop, centred on its middle, at its full size (the prop's object keeps scale 1,
// so a cut in its mesh is a cut in the world).
std::shared_ptr<Mesh> PropMesh(const PropData& p)
{
    float r = p.size.x / 2, h = p.size.y / 2;
    switch (p.kind)
    {
    case PropKind::Crate:
        return Mesh::Box(p.size);
    case PropKind::Pillar:
        return Mesh::Cylinder(r, p.size.y, 20);
    case PropKind::Barrel:
    {
        const Vector2 profile[] = {{0, h}, {0.8f * r, h},           {0.93f * r, 0.55f * h},
                                   {r, 0}, {0.93f * r, -0.55f * h}, {0.8f * r, -h},
                                   {0, -h}};
        return Mesh::Lathe(profile, 20);
    }
    }
    return Mesh::Box(p.size);
}

// Crates and barrels are loose, so a runner shoves them along (into a blade's path, say); a pillar is
// fixed to the floor, as cheap as a fixed collider. The halves of a cut show their cut face in a paler
// tone of the prop, the wood or stone inside.
void BuildProp(GameObject& props, const PropData& p, std::size_t index)
{
    GameObject& prop =
        Child(props, Str("Prop", index, PropKindName(p.kind)), p.position + Vector3{0, p.size.y / 2, 0},
              {1, 1, 1}, Quaternion::Euler(0, p.yaw, 0));
    std::shared_ptr<Mesh> mesh = PropMesh(p);
    Draw(prop, mesh, p.color);
    if (p.kind == PropKind::Crate)
        prop.AddComponent<BoxCollider>(p.size);
    else
        prop.AddComponent<ConvexHullCollider>(mesh->positions);
    auto& body = prop.AddComponent<RigidBody>(PROP_DENSITY * p.size.x * p.size.y * p.size.z);
    if (p.kind == PropKind::Pillar)
        body.SetConstraints(RigidBodyConstraints::FreezeAll);
    if (p.sliceable)
    {
        auto& sliceable = prop.AddComponent<Sliceable>();
        sliceable.capMaterial = LevelBuilder::MaterialFor(Color::Lerp(p.color, CHECKER_LIGHT, 0.55f));
        sliceable.density = PROP_DENSITY;
        sliceable.SetShape(mesh);
    }
}

// The blade itself: a plate with saw teeth along both edges (red when it kills a runner, bare steel when
// it only cuts props), a kinematic trigger that hands what it meets to its Slicer. Its cutting edge runs
// along its local y through the plate's middle.
void AddBladePlate(GameObject& blade, const BladeData& b)
{
    blade.AddComponent<BoxCollider>(b.size).SetTrigger(true);
    blade.AddComponent<RigidBody>(1.0f).SetKinematic(true);
    auto& slicer = blade.AddComponent<Slicer>();
    slicer.origin = {0, -b.size.y / 2, 0};
    slicer.direction = {0, 1, 0};
    GameObject& plate = Child(blade, "Steel", {}, b.size);
    Draw(plate, Shapes().box, b.deadly ? HazardLooks::DANGER_RED : BLADE_COLOUR);
    if (b.deadly)
    {
        // The trigger only finds props; a runner meets the solid steel, a trap like any other.
        plate.SetTag("Trap");
        plate.AddComponent<BoxCollider>();
        plate.AddComponent<RigidBody>(10.0f).SetKinematic(true);
    }
    for (float side : {-1.0f, 1.0f})
        AddTeeth(blade, {0, -b.size.y / 2, side * b.size.z / 2}, {0, b.size.y / 2, side * b.size.z / 2},
                 {0, 0, side}, HazardLooks::TOOTH_STEEL);
}

void BuildBlade(GameObject& blades, const BladeData& b, std::size_t index)
{
    std::string name = Str("Blade", index, BladeKindName(b.kind));
    if (b.kind == BladeKind::Slide)
    {
        GameObject& blade = Child(blades, name, b.position, {1, 1, 1}, Quaternion::Euler(b.eulerAngles));
        AddBladePlate(blade, b);
        TransformTweens::LocalMove(blade.GetTransform(), b.position + b.travel, b.duration)
            .SetEase(Ease::InOutSine)
            .SetDelay(b.delay)
            .SetLoops(-1, LoopType::Yoyo);
        return;
    }
    // A pendulum: the pivot turns to and fro, the blade hangs at the end of its arm.
    Vector3 axis = b.axis.Normalized();
    GameObject& pivot = Child(blades, name, b.position, {1, 1, 1}, Quaternion::AngleAxis(-b.angle, axis));
    GameObject& arm = Child(pivot, "Arm", {0, -b.length / 2, 0}, {0.15f, b.length, 0.15f});
    DrawHazard(arm, Shapes().box);
    GameObject& blade = Child(pivot, "Blade", {0, -b.length, 0}, {1, 1, 1}, Quaternion::Euler(b.eulerAngles));
    AddBladePlate(blade, b);
    TransformTweens::LocalRotate(pivot.GetTransform(), Quaternion::AngleAxis(b.angle, axis), b.duration)
        .SetEase(Ease::InOutSine)
        .SetDelay(b.delay)
        .SetLoops(-1, LoopType::Yoyo);
}

// The platform's root holds still (but for its flight) and carries the trigger over its top that
// notices runners stepping on and off; the slab under it bobs and is what they stand on.
void BuildHoverPlatform(GameObject& platforms, const HoverPlatformData& p, std::size_t index)
{
    GameObject& platform = Child(platforms, Str("HoverPlatform", index), p.position);
    platform.SetLayer(PhysicsLayers::GROUND);
    auto& reach = platform.AddComponent<BoxCollider>(Vector3{p.size.x, HOVER_REACH_HEIGHT, p.size.z});
    reach.SetCenter({0, HOVER_REACH_HEIGHT / 2, 0});
    reach.SetTrigger(true);

    GameObject& slab = Child(platform, "Slab", {0, -p.size.y / 2, 0}, p.size);
    slab.SetLayer(PhysicsLayers::GROUND);
    slab.AddComponent<BoxCollider>();
    Draw(slab, Shapes().box, HOVER_COLOUR);
    auto& bob = slab.AddComponent<Bob>(p.bobHeight, p.bobPeriod);
    // A glowing pad under the slab says it floats on something other than the ground.
    GameObject& glow = Child(slab, "Glow", {0, -0.55f, 0}, {0.8f, 0.1f, 0.8f});
    Draw(glow, Shapes().cylinder, HOVER_GLOW_COLOUR).castsOutline = false;

    platform.AddComponent<HoverPlatformController>().hover = bob;
}

void BuildFinish(GameObject& root, const FinishData& f)
{
    GameObject& finish = Child(root, "FinishLine", {f.x, 0, f.z});
    finish.SetTag("FinishLine");
    auto& trigger = finish.AddComponent<BoxCollider>(Vector3{f.width, FINISH_HEIGHT, 1.0f});
    trigger.SetCenter({0, FINISH_HEIGHT / 2, 0});
    trigger.SetTrigger(true);

    auto cube = [&](Vector3 at, bool dark, float depth)
    {
        GameObject& c = Child(finish, "Checker", at, {CHECKER, CHECKER, depth});
        Draw(c, Shapes().box, dark ? CHECKER_DARK : CHECKER_LIGHT).castsOutline = false;
    };
    // Posts just outside the course, a two-row beam across the top, and a checkered band on the floor.
    float postX = f.width / 2 + CHECKER / 2;
    int postCubes = static_cast<int>(FINISH_HEIGHT / CHECKER);
    for (int side : {-1, 1})
        for (int i = 0; i < postCubes; ++i)
            cube({side * postX, CHECKER * (static_cast<float>(i) + 0.5f), 0}, (i + (side > 0)) % 2 == 0,
                 CHECKER);
    int beamCubes = static_cast<int>(std::ceil((f.width + 2 * CHECKER) / CHECKER));
    float beamStart = -CHECKER * static_cast<float>(beamCubes) / 2;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < beamCubes; ++i)
            cube({beamStart + CHECKER * (static_cast<float>(i) + 0.5f),
                  FINISH_HEIGHT + CHECKER * (static_cast<float>(row) + 0.5f), 0},
                 (i + row) % 2 == 0, CHECKER);
    int bandCubes = std::max(1, static_cast<int>(f.width / CHECKER));
    float band = f.width / static_cast<float>(bandCubes);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < bandCubes; ++i)
        {
            GameObject& tile = Child(finish, "Band",
                                     {-f.width / 2 + band * (static_cast<float>(i) + 0.5f), 0.005f,
                                      CHECKER * (static_cast<float>(row) - 0.5f)},
                                     {band, 0.01f, CHECKER});
            Draw(tile, Shapes().box, (i + row) % 2 == 0 ? CHECKER_DARK : CHECKER_LIGHT).castsOutline = false;
        }
}
} // namespace

std::string LevelBuilder::TemplatePathOf(int level)
{
    return Str("Prefabs/Levels/Level", level);
}

void LevelBuilder::RegisterLevels(ResourceStore& store, int count, WallDecorator decorate)
{
    std::shared_ptr<const std::vector<ThemeData>> themes = ThemeFiles::Load(store);
    std::vector<LevelData> levels = LevelFiles::LoadAll(store, count);
    RegisterHexagonTemplate(store);
    for (std::size_t i = 0; i < levels.size(); ++i)
        Register(store, static_cast<int>(i) + 1, std::make_shared<LevelData>(std::move(levels[i])), themes,
                 decorate);
}

void LevelBuilder::Register(ResourceStore& store, int number, std::shared_ptr<LevelData> level,
                            std::shared_ptr<const std::vector<ThemeData>> themes, WallDecorator decorate)
{
    store.RegisterData(LevelFiles::DataPathOf(number), level);
    RegisterHexagonTemplate(store);
    store.RegisterTemplate(TemplatePathOf(number), [level, themes = std::move(themes),
                                                    decorate = std::move(decorate)](GameObject& root)
                           { Build(root, *level, ThemeFiles::Find(*themes, level->theme), decorate); });
}

namespace
{
// The sky, haze and light of the theme ride on the level's root and reach the camera with it.
void AddAtmosphere(GameObject& root, const ThemeData& theme)
{
    auto& atmosphere = root.AddComponent<LevelAtmosphere>();
    atmosphere.theme = theme.name;
    atmosphere.skyTop = theme.skyTop;
    atmosphere.skyHorizon = theme.skyHorizon;
    atmosphere.fogStart = theme.fogStart;
    atmosphere.fogEnd = theme.fogEnd;
    atmosphere.lightDirection = theme.lightDirection;
    atmosphere.lightColor = theme.lightColor;
    atmosphere.ambientColor = theme.ambientColor;
}
} // namespace

void LevelBuilder::Build(GameObject& root, const LevelData& level, const ThemeData& theme,
                         const WallDecorator& decorate)
{
    AddAtmosphere(root, theme);
    GameObject& floors = Child(root, "Floors");
    for (std::size_t i = 0; i < level.floors.size(); ++i)
        BuildFloor(floors, level, theme, level.floors[i], i);
    GameObject& walls = Child(root, "Walls");
    for (std::size_t i = 0; i < level.walls.size(); ++i)
        BuildWall(walls, theme, level.walls[i], i, decorate);
    GameObject& coins = Child(root, "Coins");
    std::size_t coinCounter = 0;
    for (const CoinLineData& line : level.coinLines)
        BuildCoins(coins, line, coinCounter);
    GameObject& jumpers = Child(root, "Jumpers");
    for (std::size_t i = 0; i < level.jumpers.size(); ++i)
        BuildJumper(jumpers, level.jumpers[i], i);
    GameObject& traps = Child(root, "Traps");
    for (std::size_t i = 0; i < level.traps.size(); ++i)
        BuildTrap(traps, level.traps[i], i);
    // Hexagon fields, props and blades get their groups only in the levels that have them, so the others
    // stay as they were built before.
    if (!level.hexagonFields.empty())
    {
        GameObject& hexagonFields = Child(root, "HexagonFields");
        for (std::size_t i = 0; i < level.hexagonFields.size(); ++i)
            BuildHexagonField(hexagonFields, level.hexagonFields[i], i);
    }
    if (!level.props.empty())
    {
        GameObject& props = Child(root, "Props");
        for (std::size_t i = 0; i < level.props.size(); ++i)
            BuildProp(props, level.props[i], i);
    }
    if (!level.blades.empty())
    {
        GameObject& blades = Child(root, "Blades");
        for (std::size_t i = 0; i < level.blades.size(); ++i)
            BuildBlade(blades, level.blades[i], i);
    }
    if (!level.hoverPlatforms.empty())
    {
        GameObject& platforms = Child(root, "HoverPlatforms");
        for (std::size_t i = 0; i < level.hoverPlatforms.size(); ++i)
            BuildHoverPlatform(platforms, level.hoverPlatforms[i], i);
    }
    BuildFinish(root, level.finish);
    // Markers the session puts one more rival on each: named after the kind, tagged "EnemySpawn".
    GameObject& bots = Child(root, "Bots");
    for (const BotData& bot : level.bots)
        Child(bots, bot.kind, bot.position).SetTag("EnemySpawn");
    SceneryBuilder::Build(root, level, theme);
}

std::shared_ptr<Material> LevelBuilder::MaterialFor(Color color)
{
    static std::map<std::uint32_t, std::shared_ptr<Material>> palette;
    std::uint32_t key = color.ToRGBA8();
    auto it = palette.find(key);
    if (it != palette.end())
        return it->second;
    auto material = std::make_shared<Material>(Str("Level", key), ShaderKind::Toon);
    material->SetColor("_BaseColor", color);
    // Pastel toon look: the shaded side leans toward lavender rather than grey, the outline is a deep
    // tone of the same hue.
    Color lavender = RgbColour(0x7A6FA8);
    material->SetColor("_ColorDim", Color::Lerp(Scaled(color, 0.82f), lavender, 0.18f));
    material->SetColor("_OutlineColor", Scaled(color, 0.42f));
    palette.emplace(key, material);
    return material;
}

std::shared_ptr<Material> LevelBuilder::PatternedMaterialFor(Color color, const ThemePattern& pattern)
{
    using Key = std::tuple<std::uint32_t, int, std::uint32_t, float, float, float>;
    static std::map<Key, std::shared_ptr<Material>> palette;
    Key key{
        color.ToRGBA8(), static_cast<int>(pattern.kind), pattern.color.ToRGBA8(), pattern.scale, pattern.size,
        pattern.glow};
    auto it = palette.find(key);
    if (it != palette.end())
        return it->second;
    auto material = MaterialFor(color)->Clone();
    material->SetName(Str("Level", color.ToRGBA8(), "Marked", static_cast<int>(pattern.kind)));
    material->SetFloat("_PatternKind", static_cast<float>(pattern.kind));
    material->SetColor("_PatternColor", pattern.color);
    material->SetFloat("_PatternScale", pattern.scale);
    material->SetFloat("_PatternSize", pattern.size);
    material->SetFloat("_PatternGlow", pattern.glow);
    palette.emplace(key, material);
    return material;
}

} // namespace swirl
