/*
 * Builds a scene that puts the renderer's features side by side: outlined meshes, shaded and unlit
 * paint, sprites, particles and a trail. BuildRenderShowcase fills the given scene in one pass and
 * keeps nothing itself, so later movement is up to the components it adds. Meshes and materials
 * that repeat are made once and handed to several parts.
 */
#include "demo/RenderShowcase.h"

#include "demo/ShowcaseMotion.h"
#include "demo/ShowcaseParts.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"

#include <cmath>

namespace swirl
{

namespace
{

using showcase::Paint;
using showcase::Part;

// A flag's cloth: three stripes.
std::shared_ptr<Texture> FlagTexture()
{
    const Color stripes[3] = {{0.98f, 0.55f, 0.60f}, {1.0f, 0.97f, 0.90f}, {0.50f, 0.70f, 0.98f}};
    auto t = showcase::PaintTexture(24, 16,
                                    [&stripes](int x, int, std::uint8_t* p)
                                    {
                                        // The texture is 24 wide, so x / 8 gives 0 to 2: column 7
                                        // is still the first stripe and column 8 starts the
                                        // second. A wider texture would read past the three
                                        // colours.
                                        Color c = stripes[x / 8];
                                        p[0] = static_cast<std::uint8_t>(c.r * 255);
                                        p[1] = static_cast<std::uint8_t>(c.g * 255);
                                        p[2] = static_cast<std::uint8_t>(c.b * 255);
                                        p[3] = 255;
                                    });
    // Filtering would blur the stripe edges into each other when the small texture is enlarged.
    t->linearFilter = false;
    return t;
}

} // namespace

void BuildRenderShowcase(Scene& scene)
{
    GameObject& camObject = scene.CreateGameObject("Main Camera");
    camObject.SetTag("MainCamera");
    auto& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.backgroundTop = Color{0.52f, 0.74f, 0.98f};
    cam.backgroundBottom = Color{0.99f, 0.92f, 0.86f};
    camObject.GetTransform().SetPosition({0, 5.2f, -7.5f});
    // The view direction depends on where the camera stands, so the position is set first.
    camObject.GetTransform().LookAt(Vector3{0, 0.9f, 2.5f});

    // Ground and the course's path.
    auto ground = Paint("Ground", {0.72f, 0.90f, 0.76f}, {0.60f, 0.80f, 0.70f});
    Part(scene, "Floor", nullptr, Mesh::Plane({16, 60}), ground, {0, 0, 20}).castsOutline = false;
    // The path is a box 0.01 high centred at 0.005, so it rests on the floor with its top just
    // above, not in the same plane.
    auto path = Paint("Path", {0.99f, 0.88f, 0.72f});
    // Flat ground needs no outline, and its outline pass would cost a screenful of depth tests.
    Part(scene, "Path", nullptr, Mesh::Box({3.2f, 0.01f, 60}), path, {0, 0.005f, 20}).castsOutline = false;

    // The character: body, head, eyes, hat, arms and feet.
    GameObject& hero = scene.CreateGameObject("Character");
    // The ring, sparkles and orb below have no parent and repeat this x and z as world
    // coordinates, so moving the character means moving them too.
    hero.GetTransform().SetPosition({0, 0, 0.5f});
    // The eyes are on the +z side and the camera stands at negative z, so 180 would face it
    // squarely; 200 turns the figure slightly aside.
    hero.GetTransform().SetEulerAngles({0, 200, 0});
    Transform* h = &hero.GetTransform();
    auto body = Paint("Body", {1.0f, 0.60f, 0.55f}, {0.86f, 0.42f, 0.48f});
    auto skin = Paint("Skin", {1.0f, 0.86f, 0.74f}, {0.90f, 0.68f, 0.62f});
    auto dark = Paint("Eyes", {0.16f, 0.14f, 0.22f}, ShaderKind::Unlit);
    auto hat = Paint("Hat", {1.0f, 0.86f, 0.36f}, {0.92f, 0.64f, 0.32f});
    auto capsule = Mesh::Capsule(0.5f, 2.0f);
    auto sphere = Mesh::Sphere();
    Part(scene, "Body", h, capsule, body, {0, 0.75f, 0}, {0.9f, 0.55f, 0.8f}).castsBlobShadow = true;
    Part(scene, "Head", h, sphere, skin, {0, 1.62f, 0}, {0.8f, 0.8f, 0.8f});
    // Unlit paint and no outline keep the small eyes plain dark spots.
    Part(scene, "EyeL", h, sphere, dark, {-0.15f, 1.68f, 0.34f}, {0.1f, 0.14f, 0.1f}).castsOutline = false;
    Part(scene, "EyeR", h, sphere, dark, {0.15f, 1.68f, 0.34f}, {0.1f, 0.14f, 0.1f}).castsOutline = false;
    Part(scene, "Hat", h, Mesh::Cone(0.5f, 1.0f), hat, {0, 2.2f, 0}, {0.6f, 0.5f, 0.6f}, {-8, 0, 6});
    Part(scene, "ArmL", h, capsule, body, {-0.52f, 0.85f, 0}, {0.22f, 0.26f, 0.22f}, {0, 0, -35});
    Part(scene, "ArmR", h, capsule, body, {0.52f, 0.85f, 0}, {0.22f, 0.26f, 0.22f}, {0, 0, 35});
    Part(scene, "FootL", h, sphere, skin, {-0.22f, 0.12f, 0.05f}, {0.28f, 0.22f, 0.36f});
    Part(scene, "FootR", h, sphere, skin, {0.22f, 0.12f, 0.05f}, {0.28f, 0.22f, 0.36f});

    // A wall of pastel blocks and a few loose fragments.
    const Color pastels[4] = {
        {0.99f, 0.80f, 0.55f}, {0.98f, 0.68f, 0.78f}, {0.62f, 0.78f, 0.99f}, {0.78f, 0.70f, 0.98f}};
    std::shared_ptr<Material> blockPaint[4];
    for (int i = 0; i < 4; ++i)
        blockPaint[i] = Paint("Block", pastels[i]);
    auto block = Mesh::Box({0.5f, 0.5f, 0.5f});
    // Blocks are half a unit wide and set half a unit apart, so they touch. Adding x and y shifts
    // the colours by one each row, so neighbours differ: x 2, y 3 gives 5 % 4, colour 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            Part(scene, "Block", nullptr, block, blockPaint[(x + y) % 4],
                 {-1.5f + 0.5f * x, 0.35f + 0.5f * y, 6.0f});
    for (int i = 0; i < 6; ++i)
    {
        // Sizes run from 0.25 to 0.45; the seven points scale with s, so the pieces share one
        // shape.
        float s = 0.25f + 0.04f * i;
        std::vector<Vector3> pts = {{0, 0, 0},        {s, 0, 0},        {0, s, 0},       {0, 0, s},
                                    {s, s * 0.8f, 0}, {s * 0.6f, 0, s}, {0, s, s * 0.7f}};
        // Depth alternates between 4.0 and 4.3 and the turn grows with i, up to 75 and 200
        // degrees, so the like shapes look strewn about.
        Part(scene, "Fragment", nullptr, Mesh::FromConvexHull(pts), blockPaint[i % 4],
             {-2.2f + 0.85f * i, 0.12f, 4.0f + 0.3f * (i % 2)}, {1, 1, 1}, {15.0f * i, 40.0f * i, 0});
    }

    // Hexagon tiles beside the path.
    auto tile = Mesh::HexagonalPrism(0.5f, 0.2f);
    auto tilePaint = Paint("Tile", {0.70f, 0.86f, 0.98f});
    // The path's edge is at x 1.6, so tiles centred at 2.6 with a 0.5 radius stand clear of it.
    for (int i = 0; i < 5; ++i)
        Part(scene, "Tile", nullptr, tile, tilePaint, {2.6f, 0.1f, 0.2f + 0.9f * i});

    // A flag on a pole.
    auto pole = Paint("Pole", {0.95f, 0.95f, 0.98f});
    Part(scene, "Pole", nullptr, Mesh::Cylinder(0.05f, 2.4f, 12), pole, {-2.4f, 1.2f, 3.0f});
    GameObject& flag = scene.CreateGameObject("Flag");
    flag.GetTransform().SetPosition({-2.0f, 2.05f, 3.0f});
    flag.GetTransform().SetEulerAngles({0, 20, 0});
    auto& cloth = flag.AddComponent<SpriteRenderer>();
    cloth.texture = FlagTexture();
    cloth.size = {0.8f, 0.55f};

    // A progress ring over the character's head.
    showcase::ProgressRing(scene, nullptr, {0, 3.0f, 0.5f}, {1.0f, 0.55f, 0.45f}, 250, 0.55f, 0.7f);

    // Sparkles around the character.
    ParticleSystem& ps = showcase::Sparkles(scene, nullptr, {0, 0.3f, 0.5f});
    // Set after Sparkles returns, so these values replace the helper's own.
    ps.rateOverTime = 24;
    ps.startSpeed = {1.2f, 2.2f};
    ps.startColorMax = Color{1.0f, 0.55f, 0.75f, 1};
    ps.gravityModifier = 0.25f;
    ps.shapeRadius = 0.6f;
    ps.coneAngle = 35;
    ps.bursts = {{0.0f, 20}};

    // A glowing orb circling the character, leaving a trail.
    GameObject& orb = scene.CreateGameObject("Orb");
    auto orbPaint = Paint("Orb", {0.55f, 0.95f, 0.95f}, ShaderKind::Unlit);
    auto& orbBody = orb.AddComponent<MeshRenderer>();
    orbBody.SetMesh(sphere);
    orbBody.SetSharedMaterial(orbPaint);
    orbBody.castsOutline = false;
    orb.GetTransform().SetLocalScale({0.25f, 0.25f, 0.25f});
    auto& motion = orb.AddComponent<ShowcaseMotion>();
    motion.center = {0, 1.3f, 0.5f};
    motion.radius = 1.3f;
    auto& trail = orb.AddComponent<TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.22f;
    trail.startColor = {0.55f, 0.95f, 0.95f, 0.8f};
    // Alpha falls from 0.8 to 0, so the tail fades out instead of ending in a hard edge.
    trail.endColor = {0.75f, 0.65f, 1.0f, 0.0f};
}

} // namespace swirl
