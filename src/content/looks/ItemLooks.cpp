/*
 * Builds the wearable hats and the character skins and registers them in the resource store under
 * their look names. Each hat is a function that assembles pieces under a given root, from a shared
 * set of meshes and from paints cached by name. Skins start as recipes of colours and pattern
 * settings, become one material each, and are registered both as data and as a template. The lists
 * of look names are read from the same tables as the registration, so the two agree. Tables,
 * meshes and materials are made on first use and then live as long as the process.
 */
#include "content/looks/ItemLooks.h"

#include "content/art/ItemIcons.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/BrekkoExtensions.h"
#include "world/Bob.h"
#include "world/Rotate.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace swirl
{

namespace
{

// Hats are built in the anchor's space: "HatPlace" sits just under the crown of the head, so the head is
// an egg of radii about (0.33, 0.32, 0.32) centred 0.29 below the anchor, the face towards +z and the
// eyes' tops about 0.19 below. Brims stay above that line so the face always shows.

Color Rgb(float r, float g, float b)
{
    // Opaque colour from components in the 0 to 1 range.
    return {r, g, b, 1};
}

// A toon paint in the characters' colour scheme: the shade and the outline derive from the base, and
// `finish` may change them once. Paints are made once per name for the whole process, so every copy of
// a hat shares its materials (code that recolours one hat takes its renderer's own instance).
std::shared_ptr<Material> Paint(const char* name, Color base, float shadeReach = 0.45f,
                                void (*finish)(Material&) = nullptr)
{
    // Keyed by name alone: a later call with a known name gets the first material back, and its
    // base, shadeReach and finish are ignored. Two different paints therefore need two different
    // names. The transparent comparator lets find take the plain C string without building a
    // std::string.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> paints;
    auto found = paints.find(name);
    if (found != paints.end())
        return found->second;
    auto m = std::make_shared<Material>(name, ShaderKind::Toon);
    m->SetMainColor(base);
    // These derived values are written before finish runs, so whatever finish sets wins. It is a
    // plain function pointer, which means a lambda passed here cannot capture anything.
    m->SetColor("_ColorDim", BrekkoExtensions::DimShade(base));
    m->SetColor("_OutlineColor", BrekkoExtensions::OutlineShade(base));
    m->SetFloat("_ColorDimCurve", shadeReach);
    if (finish)
        finish(*m);
    paints.emplace(name, m);
    return m;
}

// A closed dome: a quarter ellipse from its top down to the rim, closed by a flat bottom.
std::shared_ptr<Mesh> Dome(float radius, float height, int segments = 24)
{
    std::vector<Vector2> profile;
    constexpr int STEPS = 8;
    // Nine points run from the axis at the top, (0, height), to the rim at (radius, 0). For radius
    // 0.35 and height 0.25, the middle point k = 4 is at 45 degrees, about (0.247, 0.177).
    for (int k = 0; k <= STEPS; ++k)
    {
        float a = 1.5707963f * static_cast<float>(k) / STEPS;
        profile.push_back({radius * std::sin(a), height * std::cos(a)});
    }
    // Going back to the axis at height 0 adds the flat bottom.
    profile.push_back({0, 0});
    return Mesh::Lathe(profile, segments);
}

// A flat ring of rectangular section (a crown's band, a helmet's rim).
std::shared_ptr<Mesh> Band(float inner, float outer, float height, int segments = 28)
{
    // The first point is repeated at the end to close the section into a ring. The height is
    // centred on zero: a band 0.14 high reaches from -0.07 to 0.07.
    const Vector2 profile[] = {{inner, height * 0.5f},
                               {outer, height * 0.5f},
                               {outer, -height * 0.5f},
                               {inner, -height * 0.5f},
                               {inner, height * 0.5f}};
    return Mesh::Lathe(profile, segments);
}

// A five-pointed star plate in the x-y plane facing +z, `depth` thick.
std::shared_ptr<Mesh> StarPlate(float radius, float depth)
{
    auto mesh = std::make_shared<Mesh>();
    Vector3 rim[10];
    for (int k = 0; k < 10; ++k)
    {
        // Ten rim points in steps of 36 degrees, starting straight up. Even ones are the star's
        // tips and odd ones the notches at 0.45 of the radius, so a star of radius 0.5 has its
        // notches at 0.225.
        float a = 1.5707963f + 3.14159265f * static_cast<float>(k) / 5.0f;
        float r = k % 2 == 0 ? radius : radius * 0.45f;
        rim[k] = {r * std::cos(a), r * std::sin(a), 0};
    }
    // Each triangle gets three vertices of its own, so neighbouring faces share none and the
    // plate's edges can stay sharp. The base index has to be read before the insert makes the list
    // longer.
    auto triangle = [&](Vector3 a, Vector3 b, Vector3 c)
    {
        auto base = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {a, b, c});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
    };
    Vector3 front{0, 0, depth * 0.5f}, back{0, 0, -depth * 0.5f};
    for (int k = 0; k < 10; ++k)
    {
        // The modulo joins the last rim point back to the first. Each of the ten steps adds a
        // front, a back and two side triangles, 40 in total with 120 vertices.
        Vector3 a = rim[k], b = rim[(k + 1) % 10];
        // Faces wound so that cross(b - a, c - a) points out of the plate.
        triangle(front, b + front, a + front);
        triangle(back, a + back, b + back);
        triangle(a + front, b + front, b + back);
        triangle(a + front, b + back, a + back);
    }
    // Called once, after the last triangle has been added.
    mesh->MarkChanged();
    return mesh;
}

// Meshes shared by the hats. The plain primitives have a radius of 0.5, so a piece's x and z scale
// reads as its diameter; the domes, cuff, crown band and cowboy and chef shapes are modelled at
// their worn size and mostly placed unscaled.
struct Shapes
{
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16, 10);
    std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 24);
    std::shared_ptr<Mesh> cone = Mesh::Cone(0.5f, 1.0f, 20);
    std::shared_ptr<Mesh> box = Mesh::Box();
    // The dome radii are slightly more than the head's 0.33, so the cloth or metal clears the
    // skull.
    std::shared_ptr<Mesh> capDome = Dome(0.35f, 0.25f);
    std::shared_ptr<Mesh> beanieDome = Dome(0.345f, 0.33f);
    std::shared_ptr<Mesh> helmetDome = Dome(0.355f, 0.3f);
    std::shared_ptr<Mesh> torus = Mesh::Torus(0.5f, 0.12f, 28, 10);
    std::shared_ptr<Mesh> halo = Mesh::Torus(0.5f, 0.1f, 32, 10);
    std::shared_ptr<Mesh> cuff = Mesh::Torus(0.345f, 0.045f, 28, 10);
    std::shared_ptr<Mesh> crownBand = Band(0.25f, 0.29f, 0.14f);
    std::shared_ptr<Mesh> star = StarPlate(0.5f, 0.25f);
    // The brim's inner edge at 0.2 lies inside the cowboy crown's foot at 0.255, which hides the
    // hole in the middle.
    std::shared_ptr<Mesh> cowboyBrim = []
    {
        // The top from the crown out to the upturned rim, round the lip, and back underneath.
        const Vector2 profile[] = {{0.2f, 0.0f},    {0.38f, 0.0f},    {0.46f, 0.03f},  {0.52f, 0.09f},
                                   {0.515f, 0.06f}, {0.45f, -0.005f}, {0.37f, -0.03f}, {0.2f, -0.03f}};
        return Mesh::Lathe(profile, 32, 60);
    }();
    // The axis point at 0.22 is lower than the ring at radius 0.1, height 0.26, and that makes the
    // dent. The final point on the axis closes the underside.
    std::shared_ptr<Mesh> cowboyCrown = []
    {
        // A crown pinched in the middle of its top.
        const Vector2 profile[] = {{0, 0.22f},     {0.1f, 0.26f}, {0.19f, 0.255f}, {0.235f, 0.2f},
                                   {0.25f, 0.06f}, {0.255f, 0},   {0, 0}};
        return Mesh::Lathe(profile, 28, 60);
    }();
    // Widest at radius 0.39, at height 0.33, and narrowing to 0.28 at the bottom, where it is
    // closed flat.
    std::shared_ptr<Mesh> toque = []
    {
        // A chef's puffed top swelling out over its band.
        const Vector2 profile[] = {{0, 0.56f},     {0.14f, 0.55f}, {0.27f, 0.51f},
                                   {0.36f, 0.43f}, {0.39f, 0.33f}, {0.36f, 0.24f},
                                   {0.3f, 0.19f},  {0.28f, 0.17f}, {0, 0.17f}};
        return Mesh::Lathe(profile, 28, 70);
    }();
};

const Shapes& Shared()
{
    static const Shapes shapes;
    return shapes;
}

// Scale is applied on the piece itself, and pieces are given no children, so a stretched piece
// distorts nothing else. The renderer is returned so that a caller can adjust it, for instance to
// turn its outline off.
MeshRenderer& Piece(GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                    const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale = {1, 1, 1},
                    Vector3 euler = {})
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalScale(scale);
    go.GetTransform().SetLocalEulerAngles(euler);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetSharedMaterial(material);
    return r;
}

// An unscaled node for tilting, bending or moving several pieces together. Keeping scale off it
// matters: a child rotated under an unevenly scaled parent would be sheared.
GameObject& Pivot(GameObject& parent, const char* name, Vector3 position, Vector3 euler = {})
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalEulerAngles(euler);
    return go;
}

// A horn curving up from its root: a thick lower part and a tip bent further round. `side` is -1 for the
// left horn and +1 for the right; `lean` tilts it outwards, `bend` how much more the tip turns.
void Horn(GameObject& parent, const char* name, const std::shared_ptr<Material>& paint, Vector3 root,
          float side, float lean, float bend, float length, float thickness)
{
    const Shapes& s = Shared();
    // A positive turn about z carries up towards -x, so the minus sign leans the right horn to +x
    // and the left one to -x, both outwards.
    GameObject& base = Pivot(parent, name, root, {0, 0, -side * lean});
    Piece(base, "Root", s.cylinder, paint, {0, length * 0.25f, 0}, {thickness, length * 0.5f, thickness});
    // The tip starts where the root part ends and turns the opposite way, so the horn curls back
    // up. With a lean of 28 and a bend of 34 the tip ends 6 degrees inwards of upright.
    GameObject& tip = Pivot(base, "Bend", {0, length * 0.5f, 0}, {0, 0, side * bend});
    // The cone is centred on its own length, so lifting it by half of 0.6 puts its base at the
    // bend. It is a touch narrower than the root part it grows from.
    Piece(tip, "Tip", s.cone, paint, {0, length * 0.3f, 0},
          {thickness * 0.98f, length * 0.6f, thickness * 0.98f});
}

// ---- Hats ------------------------------------------------------------------------------------------

void Cap(GameObject& hat)
{
    // The dome stands on -0.14 and is 0.25 high, so its top is at 0.11, exactly where the button
    // is centred. The visor's 5 degree turn dips its front edge.
    const Shapes& s = Shared();
    auto red = Paint("Cap", Rgb(0.93f, 0.27f, 0.25f));
    auto visor = Paint("Cap visor", Rgb(0.80f, 0.18f, 0.20f));
    Piece(hat, "Crown", s.capDome, red, {0, -0.14f, 0});
    Piece(hat, "Visor", s.cylinder, visor, {0, -0.13f, 0.33f}, {0.46f, 0.03f, 0.38f}, {5, 0, 0});
    Piece(hat, "Button", s.sphere, Paint("Cap button", Rgb(1, 0.97f, 0.9f)), {0, 0.11f, 0},
          {0.07f, 0.05f, 0.07f});
}

void TopHat(GameObject& hat)
{
    const Shapes& s = Shared();
    auto black = Paint("Top hat", Rgb(0.25f, 0.24f, 0.33f));
    // The whole hat hangs from this node, so its parts stay lined up while it tips back by 6
    // degrees and sideways by 5.
    GameObject& tilt = Pivot(hat, "Tilt", {0, -0.05f, 0}, {-6, 0, 5});
    Piece(tilt, "Brim", s.cylinder, black, {0, 0, 0}, {0.72f, 0.035f, 0.72f});
    Piece(tilt, "Crown", s.cylinder, black, {0, 0.22f, 0}, {0.46f, 0.42f, 0.46f});
    // Slightly wider than the crown, radius 0.236 against 0.23, so the band shows instead of
    // sharing the crown's surface.
    Piece(tilt, "Band", s.cylinder, Paint("Top hat band", Rgb(0.9f, 0.22f, 0.3f)), {0, 0.07f, 0},
          {0.472f, 0.08f, 0.472f});
}

void Crown(GameObject& hat)
{
    const Shapes& s = Shared();
    auto gold = Paint("Crown gold", Rgb(1.0f, 0.8f, 0.2f));
    auto velvet = Paint("Crown velvet", Rgb(0.78f, 0.14f, 0.3f));
    GameObject& crown = Pivot(hat, "Tilt", {0, 0.02f, 0}, {-5, 0, 0});
    // Scaled to a radius of about 0.259, between the band's inner 0.25 and outer 0.29, so the
    // velvet fills the ring without poking through the gold.
    Piece(crown, "Cushion", s.capDome, velvet, {0, -0.09f, 0}, {0.74f, 0.8f, 0.74f});
    Piece(crown, "Band", s.crownBand, gold, {0, 0, 0});
    constexpr int POINTS = 5;
    for (int k = 0; k < POINTS; ++k)
    {
        // Sine goes to x and cosine to z, so point 0 faces forwards and the others follow every 72
        // degrees.
        float a = 6.2831853f * static_cast<float>(k) / POINTS;
        // A point 0.15 high centred at 0.13 starts at 0.055, just under the band's top at 0.07,
        // which leaves no gap. The pearl 0.09 above the centre covers the tip.
        Vector3 at{0.262f * std::sin(a), 0.13f, 0.262f * std::cos(a)};
        Piece(crown, "Point", s.cone, gold, at, {0.13f, 0.15f, 0.13f});
        Piece(crown, "Pearl", s.sphere, Paint("Crown pearl", Rgb(1, 0.95f, 0.8f)), at + Vector3{0, 0.09f, 0},
              {0.06f, 0.06f, 0.06f});
    }
    const std::shared_ptr<Material> gems[] = {Paint("Crown ruby", Rgb(0.9f, 0.12f, 0.3f)),
                                              Paint("Crown sapphire", Rgb(0.2f, 0.5f, 1.0f)),
                                              Paint("Crown emerald", Rgb(0.25f, 0.85f, 0.45f))};
    for (int k = 0; k < 6; ++k)
    {
        // The half step puts the gems at 30, 90, 150 degrees and so on, with none dead centre at
        // the front. Three colours over six places give each colour two gems on opposite sides.
        float a = 6.2831853f * (static_cast<float>(k) + 0.5f) / 6;
        // The yaw, converted to degrees, turns the gem's thin z axis outwards. Its centre lies on
        // the band's outer radius of 0.29, so half of its 0.04 depth stands out.
        MeshRenderer& gem =
            Piece(crown, "Gem", s.sphere, gems[k % 3], {0.29f * std::sin(a), 0, 0.29f * std::cos(a)},
                  {0.07f, 0.07f, 0.04f}, {0, a * 57.29578f, 0});
        gem.castsOutline = false;
    }
}

// Both horns come from one set of numbers mirrored by side, so a change keeps them symmetric.
void DevilHorns(GameObject& hat)
{
    auto red = Paint("Devil horns", Rgb(0.9f, 0.16f, 0.2f));
    for (float side : {-1.0f, 1.0f})
        Horn(hat, side < 0 ? "HornL" : "HornR", red, {0.15f * side, -0.07f, 0.06f}, side, 28, 34, 0.32f,
             0.12f);
}

void Halo(GameObject& hat)
{
    const Shapes& s = Shared();
    GameObject& ring = Pivot(hat, "Float", {0, 0.2f, -0.03f}, {-12, 0, 0});
    // The movement is put on the pivot, so the ring's own placement and scale stay untouched.
    ring.AddComponent<Bob>(0.025f, 2.4f);
    // An amber outline replaces the one derived from the yellow base, and the shade reach is 0.2
    // instead of the usual 0.45.
    auto glow = Paint("Halo", Rgb(1.0f, 0.92f, 0.45f), 0.2f,
                      [](Material& m) { m.SetColor("_OutlineColor", Rgb(0.95f, 0.65f, 0.15f)); });
    Piece(ring, "Ring", s.halo, glow, {0, 0, 0}, {0.46f, 0.46f, 0.46f});
}

void Propeller(GameObject& hat)
{
    const Shapes& s = Shared();
    auto blue = Paint("Beanie blue", Rgb(0.3f, 0.58f, 1.0f));
    auto yellow = Paint("Beanie yellow", Rgb(1.0f, 0.83f, 0.25f));
    auto red = Paint("Propeller red", Rgb(0.95f, 0.27f, 0.3f));
    Piece(hat, "Dome", s.capDome, blue, {0, -0.14f, 0}, {1.0f, 1.0f, 1.0f});
    Piece(hat, "Rim", s.cuff, yellow, {0, -0.13f, 0});
    Piece(hat, "Stem", s.cylinder, yellow, {0, 0.14f, 0}, {0.035f, 0.1f, 0.035f});
    GameObject& hub = Pivot(hat, "Propeller", {0, 0.19f, 0});
    // Turning the hub about y carries both blades and the knob round together, while the stem
    // stays still because it belongs to the hat.
    hub.AddComponent<Rotate>(1.0f, Vector3{0, 540, 0});
    Piece(hub, "Hub", s.sphere, red, {0, 0, 0}, {0.06f, 0.05f, 0.06f});
    // The blades lie on opposite sides of the hub and are pitched in opposite directions, as on a
    // real propeller. Each begins 0.02 from the axis, inside the hub's radius of 0.03.
    Piece(hub, "BladeA", s.sphere, red, {0.14f, 0, 0}, {0.24f, 0.025f, 0.08f}, {8, 0, 0});
    Piece(hub, "BladeB", s.sphere, yellow, {-0.14f, 0, 0}, {0.24f, 0.025f, 0.08f}, {-8, 0, 0});
}

void Beanie(GameObject& hat)
{
    const Shapes& s = Shared();
    auto wool = Paint("Beanie wool", Rgb(0.42f, 0.8f, 0.62f));
    auto cuff = Paint("Beanie cuff", Rgb(0.33f, 0.68f, 0.55f));
    Piece(hat, "Dome", s.beanieDome, wool, {0, -0.15f, 0});
    // The cuff's ring radius equals the dome's 0.345, so it wraps the edge; stretching y by 1.8
    // makes a tall fold out of a round tube.
    Piece(hat, "Cuff", s.cuff, cuff, {0, -0.095f, 0}, {1, 1.8f, 1});
    // The dome's top is at -0.15 + 0.33 = 0.18 and the pompom reaches down to 0.12, so it sits
    // sunk into the wool.
    Piece(hat, "Pompom", s.sphere, Paint("Pompom", Rgb(1, 0.97f, 0.92f)), {0, 0.2f, 0},
          {0.17f, 0.16f, 0.17f});
}

void Cowboy(GameObject& hat)
{
    const Shapes& s = Shared();
    auto leather = Paint("Cowboy hat", Rgb(0.76f, 0.5f, 0.26f));
    GameObject& tilt = Pivot(hat, "Tilt", {0, -0.07f, 0}, {-6, 0, 0});
    Piece(tilt, "Brim", s.cowboyBrim, leather, {0, 0, 0});
    Piece(tilt, "Crown", s.cowboyCrown, leather, {0, 0, 0});
    // Radius 0.258, just outside the crown's 0.255 at its foot, so the band lies on the leather.
    Piece(tilt, "Band", s.cylinder, Paint("Cowboy band", Rgb(0.4f, 0.24f, 0.14f)), {0, 0.04f, 0},
          {0.516f, 0.06f, 0.516f});
}

void Chef(GameObject& hat)
{
    const Shapes& s = Shared();
    // The derived shade and outline are both replaced here with cool greys chosen for the
    // near-white cotton.
    auto cotton = Paint("Chef's toque", Rgb(0.98f, 0.98f, 1.0f), 0.45f,
                        [](Material& m)
                        {
                            m.SetColor("_ColorDim", Rgb(0.82f, 0.85f, 0.94f));
                            m.SetColor("_OutlineColor", Rgb(0.55f, 0.58f, 0.7f));
                        });
    Piece(hat, "Band", s.cylinder, cotton, {0, 0.02f, 0}, {0.58f, 0.22f, 0.58f});
    Piece(hat, "Puff", s.toque, cotton, {0, -0.02f, 0});
}

void Viking(GameObject& hat)
{
    const Shapes& s = Shared();
    auto steel = Paint("Viking steel", Rgb(0.7f, 0.74f, 0.8f));
    auto bronze = Paint("Viking bronze", Rgb(0.86f, 0.6f, 0.26f));
    auto horn = Paint("Viking horn", Rgb(1.0f, 0.95f, 0.82f));
    Piece(hat, "Dome", s.helmetDome, steel, {0, -0.14f, 0});
    // Scaled by 0.72, the ring has a radius of 0.36 and hugs the dome's edge at 0.355.
    Piece(hat, "Rim", s.torus, bronze, {0, -0.12f, 0}, {0.72f, 0.55f, 0.72f});
    // A bronze ridge over the top from front to back, following the dome.
    Piece(hat, "Ridge", s.helmetDome, bronze, {0, -0.14f, 0}, {0.16f, 1.07f, 1.05f});
    // The steel dome peaks at 0.16 and the ridge, 1.07 times as high, at about 0.18; the stud is
    // centred between them and tops out at 0.19.
    Piece(hat, "Stud", s.sphere, bronze, {0, 0.165f, 0}, {0.07f, 0.05f, 0.07f});
    for (float side : {-1.0f, 1.0f})
        Horn(hat, side < 0 ? "HornL" : "HornR", horn, {0.29f * side, -0.03f, 0}, side, 48, 52, 0.34f, 0.12f);
}

void Party(GameObject& hat)
{
    const Shapes& s = Shared();
    GameObject& tilt = Pivot(hat, "Tilt", {0, -0.02f, 0}, {-8, 0, 6});
    auto pink = Paint("Party hat", Rgb(1.0f, 0.45f, 0.68f), 0.45f,
                      [](Material& m)
                      {
                          // Confetti dots all over the cone.
                          m.SetFloat("_PatternKind", static_cast<float>(SurfacePattern::Dots));
                          m.SetColor("_PatternColor", Rgb(1.0f, 0.95f, 0.6f));
                          m.SetFloat("_PatternScale", 16);
                          m.SetFloat("_PatternSize", 0.4f);
                      });
    // The cone, stripes and pompom are all placed from these two values, so changing them resizes
    // the hat as a whole.
    constexpr float HEIGHT = 0.56f, RADIUS = 0.23f;
    Piece(tilt, "Cone", s.cone, pink, {0, HEIGHT * 0.5f, 0}, {RADIUS * 2, HEIGHT, RADIUS * 2});
    // Stripes wrapped round the cone, each as wide as the cone at its height.
    auto stripe = Paint("Party stripe", Rgb(0.35f, 0.75f, 1.0f));
    for (float t : {0.12f, 0.45f})
    {
        // The cone narrows evenly, so its radius at fraction t of the height is RADIUS * (1 - t):
        // about 0.202 at 0.12 and 0.127 at 0.45.
        float r = RADIUS * (1.0f - t);
        // The ring mesh has a radius of 0.5, so 2.02 times r makes it 1 percent wider than the
        // cone there. The small y scale flattens the tube into a stripe.
        MeshRenderer& band =
            Piece(tilt, "Stripe", s.torus, stripe, {0, HEIGHT * t, 0}, {r * 2.02f, 0.2f, r * 2.02f});
        // With the two heights used, only the lower stripe passes this test and keeps an outline.
        band.castsOutline = t < 0.2f;
    }
    Piece(tilt, "Pompom", s.sphere, Paint("Party pompom", Rgb(1.0f, 0.85f, 0.25f)), {0, HEIGHT + 0.02f, 0},
          {0.12f, 0.12f, 0.12f});
}

void Wizard(GameObject& hat)
{
    const Shapes& s = Shared();
    auto cloth = Paint("Wizard hat", Rgb(0.36f, 0.3f, 0.78f));
    auto gold = Paint("Wizard star", Rgb(1.0f, 0.85f, 0.25f));
    GameObject& tilt = Pivot(hat, "Tilt", {0, -0.06f, 0}, {-6, 0, 0});
    Piece(tilt, "Brim", s.cylinder, cloth, {0, 0, 0}, {0.84f, 0.03f, 0.84f});
    // This straight part reaches from 0 to 0.16 above the brim, and the drooping point starts at
    // 0.16 with the same 0.46 width, so the two meet.
    Piece(tilt, "Cone", s.cylinder, cloth, {0, 0.08f, 0}, {0.46f, 0.16f, 0.46f});
    // The point droops backwards, away from the face.
    GameObject& upper = Pivot(tilt, "Point", {0, 0.16f, 0}, {-16, 0, 0});
    Piece(upper, "Tip", s.cone, cloth, {0, 0.2f, 0}, {0.46f, 0.4f, 0.46f});
    // At height 0.14 the cone's radius is 0.23 * (1 - 0.14 / 0.4), about 0.15. The star is 0.03
    // thick and centred at 0.165, so its back just touches the cloth.
    Piece(upper, "Star", s.star, gold, {0, 0.14f, 0.165f}, {0.12f, 0.12f, 0.12f}, {-13, 0, 0});
    // The plate faces +z by default: a yaw of 180 turns it to the back, and 90 or -90 to the
    // sides. The z angles only tip the stars a little.
    Piece(tilt, "StarBack", s.star, gold, {0.0f, 0.1f, -0.235f}, {0.1f, 0.1f, 0.1f}, {0, 180, 14});
    Piece(tilt, "StarSide", s.star, gold, {0.235f, 0.08f, 0}, {0.08f, 0.08f, 0.08f}, {0, 90, -10});
    Piece(tilt, "StarOther", s.star, gold, {-0.235f, 0.1f, 0}, {0.08f, 0.08f, 0.08f}, {0, -90, 8});
}

// Pairs a look name, which becomes the last part of the hat's resource path, with the function
// that fills an empty root with its pieces.
struct HatRecipe
{
    const char* look;
    void (*build)(GameObject&);
};

// HatLooks and RegisterItemLooks both walk this table, so one new row both lists and registers a
// hat. Row order is the order HatLooks reports.
const HatRecipe HATS[] = {
    {"cap", Cap},   {"tophat", TopHat},       {"crown", Crown},   {"horns", DevilHorns},
    {"halo", Halo}, {"propeller", Propeller}, {"beanie", Beanie}, {"cowboy", Cowboy},
    {"chef", Chef}, {"viking", Viking},       {"party", Party},   {"wizard", Wizard},
};

// ---- Skins -----------------------------------------------------------------------------------------

SkinRecipe Skin(const char* look, Color base, Color dim, Color outline)
{
    // Fields not set here, such as the pattern and shadeReach, keep SkinRecipe's own defaults.
    SkinRecipe r;
    r.look = look;
    r.base = base;
    r.dim = dim;
    r.outline = outline;
    return r;
}

// Takes the recipe by value and returns the changed copy, so it can wrap the result of Skin or
// Scheme directly.
SkinRecipe Marked(SkinRecipe r, SurfacePattern pattern, Color colour, float scale, float size, float glow = 0)
{
    r.pattern = pattern;
    r.patternColor = colour;
    r.patternScale = scale;
    r.patternSize = size;
    r.patternGlow = glow;
    return r;
}

// A skin in the characters' own colour scheme: shade and outline derived from the base.
SkinRecipe Scheme(const char* look, Color base)
{
    return Skin(look, base, BrekkoExtensions::DimShade(base), BrekkoExtensions::OutlineShade(base));
}

std::vector<SkinRecipe> MakeSkinRecipes()
{
    using P = SurfacePattern;
    // The order of the pushes is the order seen in SkinRecipes and SkinLooks.
    std::vector<SkinRecipe> skins;
    // The character's own colours, exactly as a new character is painted.
    skins.push_back(Scheme("basic", Color{1.0f, 0.62f, 0.58f, 1.0f}));
    skins.push_back(
        Marked(Scheme("ocean", Rgb(0.22f, 0.56f, 0.95f)), P::Stripes, Rgb(0.55f, 0.88f, 1.0f), 5, 0.28f));
    // Skin is used in place of Scheme where the shade and outline are picked by hand. The last
    // argument makes the cracks glow; left out, it is 0.
    skins.push_back(
        Marked(Skin("lava", Rgb(0.45f, 0.13f, 0.12f), Rgb(0.3f, 0.07f, 0.09f), Rgb(0.18f, 0.04f, 0.04f)),
               P::Cracks, Rgb(1.0f, 0.55f, 0.12f), 4, 0.22f, 1));
    skins.push_back(
        Marked(Scheme("forest", Rgb(0.38f, 0.74f, 0.36f)), P::Spots, Rgb(0.2f, 0.5f, 0.24f), 6, 0.38f));
    skins.push_back(Marked(Scheme("candy", Rgb(1.0f, 0.62f, 0.8f)), P::Dots, Rgb(1.0f, 1.0f, 1.0f), 7, 0.5f));
    skins.push_back(
        Marked(Skin("zebra", Rgb(0.97f, 0.97f, 0.98f), Rgb(0.8f, 0.82f, 0.88f), Rgb(0.3f, 0.3f, 0.36f)),
               P::Stripes, Rgb(0.24f, 0.24f, 0.3f), 6, 0.38f));
    skins.push_back(
        Marked(Scheme("tiger", Rgb(1.0f, 0.58f, 0.16f)), P::Stripes, Rgb(0.24f, 0.14f, 0.12f), 5.5f, 0.26f));
    skins.push_back(
        Marked(Skin("galaxy", Rgb(0.36f, 0.26f, 0.7f), Rgb(0.2f, 0.14f, 0.45f), Rgb(0.12f, 0.08f, 0.28f)),
               P::Sparkles, Rgb(1.0f, 0.95f, 1.0f), 9, 0.42f, 1));
    skins.push_back(
        Marked(Skin("gold", Rgb(1.0f, 0.8f, 0.25f), Rgb(0.86f, 0.55f, 0.1f), Rgb(0.55f, 0.33f, 0.05f)),
               P::Rim, Rgb(1.0f, 0.96f, 0.7f), 4, 0.4f, 1));
    // Pale and barely shaded, lit from within at its edges and with a soft lilac outline: it glows.
    SkinRecipe ghost =
        Marked(Skin("ghost", Rgb(0.86f, 0.9f, 1.0f), Rgb(0.78f, 0.82f, 0.98f), Rgb(0.62f, 0.66f, 0.9f)),
               SurfacePattern::Rim, Rgb(0.78f, 1.0f, 0.98f), 4, 0.55f, 1);
    // Neither helper takes a shade reach, so this recipe is held in a local and changed before it
    // is added.
    ghost.shadeReach = 0.3f;
    skins.push_back(ghost);
    skins.push_back(
        Marked(Skin("camo", Rgb(0.5f, 0.56f, 0.32f), Rgb(0.4f, 0.46f, 0.26f), Rgb(0.22f, 0.25f, 0.14f)),
               P::Spots, Rgb(0.3f, 0.34f, 0.2f), 4, 0.45f));
    skins.push_back(Marked(Scheme("rainbow", Rgb(1.0f, 0.8f, 0.8f)), P::Rainbow, Color::White(), 3, 0.5f));
    return skins;
}

std::shared_ptr<Material> SkinMaterial(const SkinRecipe& r)
{
    // The same properties, under the same name, as a new character's own material.
    auto m = std::make_shared<Material>("Skin", ShaderKind::Toon);
    m->SetColor("_BaseColor", r.base);
    m->SetColor("_ColorDimCurve", r.dim);
    m->SetColor("_ColorDim", r.dim);
    m->SetColor("_OutlineColor", r.outline);
    // A reach of 0.45, the same value Paint uses by default, is not written. The ghost's 0.3
    // differs, so it is.
    if (std::fabs(r.shadeReach - 0.45f) > 1e-6f)
        m->SetFloat("_ColorDimCurve", r.shadeReach);
    // A recipe without a pattern leaves all five pattern properties unset on the material.
    if (r.pattern != SurfacePattern::None)
    {
        m->SetFloat("_PatternKind", static_cast<float>(r.pattern));
        m->SetColor("_PatternColor", r.patternColor);
        m->SetFloat("_PatternScale", r.patternScale);
        m->SetFloat("_PatternSize", r.patternSize);
        m->SetFloat("_PatternGlow", r.patternGlow);
    }
    return m;
}

} // namespace

// Copied once from the hat table, in table order; the returned reference stays valid for the rest
// of the process.
const std::vector<std::string>& HatLooks()
{
    static const std::vector<std::string> looks = []
    {
        std::vector<std::string> out;
        for (const HatRecipe& h : HATS)
            out.emplace_back(h.look);
        return out;
    }();
    return looks;
}

// The single list behind both the skin names and the skin materials. It is made on the first call,
// and its indexes stay fixed after that.
const std::vector<SkinRecipe>& SkinRecipes()
{
    static const std::vector<SkinRecipe> skins = MakeSkinRecipes();
    return skins;
}

// Entry i names recipe i, since the list is filled by walking SkinRecipes in order.
const std::vector<std::string>& SkinLooks()
{
    static const std::vector<std::string> looks = []
    {
        std::vector<std::string> out;
        for (const SkinRecipe& s : SkinRecipes())
            out.push_back(s.look);
        return out;
    }();
    return looks;
}

void RegisterItemLooks(ResourceStore& store)
{
    for (const HatRecipe& h : HATS)
    {
        // The function pointer is copied into the lambda, so the template depends on nothing local
        // to this loop.
        auto build = h.build;
        store.RegisterTemplate(std::string("Prefabs/Items/Hats/") + h.look,
                               [build](GameObject& root) { build(root); });
    }
    // One material per skin for the whole process: every character wearing it shares it.
    static const std::vector<std::shared_ptr<Material>> materials = []
    {
        // Filled once, on the first call: registering into a second store hands out the same
        // materials again.
        std::vector<std::shared_ptr<Material>> out;
        for (const SkinRecipe& r : SkinRecipes())
            out.push_back(SkinMaterial(r));
        return out;
    }();
    for (std::size_t i = 0; i < materials.size(); ++i)
    {
        // The index can be shared because the materials were made by walking this same recipe list
        // in order.
        const std::string& look = SkinRecipes()[i].look;
        // Data entry and template both get this pointer, so a skin loaded either way is the same
        // material object. The lambda's copy keeps it alive as long as the template exists.
        std::shared_ptr<Material> material = materials[i];
        store.RegisterData<Material>("Materials/Skins/" + look, material);
        store.RegisterTemplate("Prefabs/Items/Skins/" + look,
                               [material](GameObject& root)
                               {
                                   // The template is a bare carrier: its "Body" child has a
                                   // renderer that holds the material, and no mesh is set on it
                                   // here.
                                   GameObject& body =
                                       root.GetScene().CreateGameObject("Body", &root.GetTransform());
                                   body.AddComponent<SkinnedMeshRenderer>().SetSharedMaterial(material);
                               });
    }
    // Runs last, when the hat and skin entries are already in the store.
    ItemIcons::Install(store);
}

} // namespace swirl
