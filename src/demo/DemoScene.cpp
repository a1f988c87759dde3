#include "demo/DemoScene.h"

#include "content/art/UiSprites.h"
#include "content/looks/CharacterModel.h"
#include "content/looks/ItemLooks.h"
#include "demo/DemoDirector.h"
#include "demo/DemoWalker.h"
#include "demo/DemoWallBreaker.h"
#include "demo/ShowcaseParts.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollow.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "ui/UISafeArea.h"

#include <cmath>

namespace swirl
{

namespace
{

using showcase::Paint;
using showcase::Part;

// A flat ring between two ovals (half-axes along x and z), facing up.
std::shared_ptr<Mesh> OvalRing(Vector2 inner, Vector2 outer, int segments)
{
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < segments; ++i)
    {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        mesh->positions.push_back({inner.x * std::cos(a), 0, inner.y * std::sin(a)});
        mesh->positions.push_back({outer.x * std::cos(a), 0, outer.y * std::sin(a)});
    }
    auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = c + 1;
        // Counter-clockwise seen from above, so the faces point up.
        mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
    mesh->MarkChanged();
    return mesh;
}

// A band of haze over the horizon: the sky's pale foot at the bottom, clear at the top.
std::shared_ptr<Texture> Haze(Color foot)
{
    constexpr int H = 64;
    return showcase::PaintTexture(1, H,
                                  [foot](int, int y, std::uint8_t* p)
                                  {
                                      float a = 1.0f - static_cast<float>(y) / (H - 1);
                                      a = a * a * (3 - 2 * a);
                                      p[0] = static_cast<std::uint8_t>(foot.r * 255);
                                      p[1] = static_cast<std::uint8_t>(foot.g * 255);
                                      p[2] = static_cast<std::uint8_t>(foot.b * 255);
                                      p[3] = static_cast<std::uint8_t>(a * 255);
                                  });
}

// The flag's cloth: a red field with a white disc, painted at start-up.
std::shared_ptr<Texture> FlagCloth()
{
    constexpr int W = 48, H = 32;
    return showcase::PaintTexture(W, H,
                                  [](int x, int y, std::uint8_t* p)
                                  {
                                      float dx = static_cast<float>(x) - W * 0.42f;
                                      float dy = static_cast<float>(y) - H * 0.5f;
                                      bool disc = dx * dx + dy * dy < 8.5f * 8.5f;
                                      p[0] = disc ? 255 : 236;
                                      p[1] = disc ? 246 : 84;
                                      p[2] = disc ? 226 : 104;
                                      p[3] = 255;
                                  });
}

VirtualCamera& AddVirtualCamera(Scene& scene, Transform& parent, const char* name, Transform& target,
                                Vector3 offset, Vector3 lookOffset, float fieldOfView, int priority,
                                std::uint32_t seed)
{
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.GetTransform().SetPosition(target.GetPosition() + offset);
    go.GetTransform().LookAt(target.GetPosition() + lookOffset);
    auto& camera = go.AddComponent<VirtualCamera>();
    camera.priority = priority;
    camera.fieldOfView = fieldOfView;
    camera.lookOffset = lookOffset;
    camera.SetFollow(&target);
    auto& follow = go.AddComponent<CameraFollow>();
    follow.followOffset = offset;
    follow.damping = {0.35f, 0.25f, 0.35f};
    auto& noise = go.AddComponent<CameraNoise>();
    noise.profile = NoiseProfile::HandheldShake();
    noise.seed = seed;
    return camera;
}

// The game's character model, running, in the shop's party hat.
GameObject& BuildHero(Scene& scene)
{
    GameObject& hero = scene.CreateGameObject("Character");
    CharacterLook look;
    look.skinColor = {0.46f, 0.72f, 1.0f, 1};
    GameObject& model = BuildCharacterModel(hero, look);
    if (auto* animator = model.GetComponent<Animator>())
        animator->SetBool("Running", true);
    if (Transform* place = model.GetTransform().Find("Root/Hips/Spine/Head/HatPlace"))
    {
        RegisterItemLooks(scene.Engine().GetResources());
        GameObject& hat = scene.Instantiate("Prefabs/Items/Hats/party", {}, std::nullopt, place);
        hat.GetTransform().SetLocalPosition({});
        hat.GetTransform().SetLocalRotation(Quaternion::Identity());
    }
    hero.AddComponent<DemoWalker>();

    // Dust kicked up at the feet, left behind in the world as the character runs on.
    GameObject& dust = scene.CreateGameObject("Dust", &hero.GetTransform());
    dust.GetTransform().SetLocalPosition({0, 0.05f, -0.2f});
    auto& puffs = dust.AddComponent<ParticleSystem>();
    puffs.randomSeed = 5;
    puffs.simulationSpace = SimulationSpace::World;
    puffs.rateOverTime = 9;
    puffs.startLifetime = {0.5f, 0.9f};
    puffs.startSpeed = {0.3f, 0.7f};
    puffs.startSize = {0.18f, 0.3f};
    puffs.startColor = {0.96f, 0.90f, 0.80f, 0.9f};
    puffs.shape = EmitShape::Cone;
    puffs.shapeRadius = 0.25f;
    puffs.coneAngle = 50;
    puffs.endSizeFactor = 1.8f;
    return hero;
}

// The interface palette, as the game's: soft pastels and a dark ink outline.
const Color INK{0.18f, 0.16f, 0.30f, 1};
const Color CREAM{1, 0.98f, 0.94f, 1};
const Color SHADOW{0.1f, 0.08f, 0.2f, 0.28f};
const Color PEACH{1, 0.62f, 0.42f, 1};

RectTransform& MakeRect(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                        Vector2 size)
{
    RectTransform& r = RectTransform::Create(scene, name, &parent);
    r.Place(anchor, position, size);
    return r;
}

UiImage& Panel(RectTransform& r, Color color)
{
    UiImage& image = r.GetGameObject().AddComponent<UiImage>();
    image.SetSprite(r.GetScene().Engine().GetResources().GetData<Sprite>("Canvas/Panel"));
    image.type = ImageType::Sliced;
    image.SetColor(color);
    return image;
}

Label& Caption(RectTransform& r, const std::string& text, float size, Color color, float outline)
{
    Label& label = r.GetGameObject().AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetOutlineColor(INK);
    label.SetOutlineWidth(outline);
    return label;
}

// The rich-text banner: every Chinese text the game shows, in sizes, colours, bold and a bouncing run.
const char* const BANNER_TEXT = "<size=64><b><color=#FF5E6C>能量耗尽</color></b></size>\n"
                                "<bounce><color=#7A5CFA>重来一次</color></bounce>\n"
                                "<b><color=#2FB36D>开</color></b> / <b><color=#E5484D>关</color></b>   "
                                "<size=34>钱不够</size>   <b>能量</b>";

std::string CounterText(int presses)
{
    return Str("<b>", presses, "</b>");
}

// The canvas: a banner of the game's Chinese texts in rich text at the top, and at the bottom a button
// that counts its presses and sets the scene off.
void BuildDemoCanvas(Scene& scene, DemoDirector& director)
{
    UiSprites::Install(scene.Engine().GetResources());
    const Screen& screen = scene.Engine().GetScreen();
    Canvas& canvas = Canvas::Create(
        scene, "Canvas", {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    RectTransform& safe = RectTransform::Create(scene, "SafeArea", &canvas.Root());
    safe.Stretch();
    canvas.GetGameObject().AddComponent<UISafeArea>();

    RectTransform& banner = MakeRect(scene, "Banner", safe, {0.5f, 1}, {0, -28}, {660, 240});
    // Shadows are only the strip that shows under their panel: blending a whole hidden panel costs a
    // software rasteriser as much as a visible one.
    Panel(MakeRect(scene, "Shadow", banner, {0.5f, 0}, {0, -8}, {660, 60}), SHADOW);
    Panel(MakeRect(scene, "Panel", banner, {0.5f, 0.5f}, {}, {660, 240}), CREAM.WithAlpha(0.92f));
    Caption(MakeRect(scene, "Label", banner, {0.5f, 0.5f}, {}, {620, 220}), BANNER_TEXT, 42, INK, 0);

    RectTransform& button = MakeRect(scene, "Button", safe, {0.5f, 0}, {0, 150}, {440, 140});
    Panel(MakeRect(scene, "Shadow", button, {0.5f, 0}, {0, -10}, {440, 60}), SHADOW);
    UiImage& face = Panel(MakeRect(scene, "Face", button, {0.5f, 0.5f}, {}, {440, 140}), PEACH);
    face.SetRaycastTarget(true);
    Caption(MakeRect(scene, "Text", button, {0.5f, 0.5f}, {0, 4}, {400, 110}), "<b>重来一次</b>", 58, CREAM,
            0.14f);
    // The press counter: a badge on the button's corner.
    RectTransform& badge = MakeRect(scene, "Counter", button, {1, 1}, {-14, -14}, {84, 84});
    UiImage& disc = badge.GetGameObject().AddComponent<UiImage>();
    disc.SetSprite(scene.Engine().GetResources().GetData<Sprite>("Canvas/Circle"));
    disc.SetColor({0.62f, 0.52f, 0.95f, 1});
    Label& counterLabel = Caption(MakeRect(scene, "Label", badge, {0.5f, 0.5f}, {0, 2}, {84, 84}),
                                  CounterText(0), 44, CREAM, 0.12f);
    Button& press = button.GetGameObject().AddComponent<Button>();
    press.SetTargetGraphic(&face);
    Ref<DemoDirector> d = &director;
    Ref<Label> shown = &counterLabel;
    press.AddListener(
        [d, shown]
        {
            DemoDirector* demo = d.Get();
            if (!demo)
                return;
            demo->Celebrate();
            if (Label* l = shown.Get())
                l->SetText(CounterText(demo->Celebrations()));
        });
}

} // namespace

void BuildDemoScene(Scene& scene)
{
    // The camera rig: the main camera shows the live virtual camera through its brain.
    GameObject& rig = scene.CreateGameObject("Cameras");
    GameObject& camObject = scene.CreateGameObject("Main Camera", &rig.GetTransform());
    camObject.SetTag("MainCamera");
    auto& cam = camObject.AddComponent<Camera>();
    // The far ground fades into the sky's pale foot (fog from 40 units to the far clip).
    cam.farClip = 140;
    cam.backgroundTop = Color{0.24f, 0.50f, 0.96f};
    cam.backgroundBottom = Color{1.0f, 0.91f, 0.86f};
    camObject.AddComponent<CameraBrain>().blendTime = 0.6f;

    GameObject& haze = scene.CreateGameObject("Haze");
    haze.GetTransform().SetPosition({0, -4, 118});
    auto& hazeSprite = haze.AddComponent<SpriteRenderer>();
    hazeSprite.texture = Haze(cam.backgroundBottom);
    hazeSprite.size = {400, 18};
    hazeSprite.pivot = {0.5f, 0};

    // The ground and the sandy course round the middle. The course comes first and is a ring rather
    // than a disc on the grass: the ground under it then fails the depth test instead of being shaded
    // twice, which on a software rasteriser is most of a frame's cost.
    auto sand = Paint("Course", {1.0f, 0.89f, 0.72f}, {0.94f, 0.78f, 0.66f});
    Part(scene, "Course", nullptr, OvalRing({1.6f, 2.5f}, {3.0f, 4.0f}, 48), sand, {0, 0.01f, 4})
        .castsOutline = false;
    // Flat ground needs no outline (its outline pass would cost a screenful of depth tests).
    auto grass = Paint("Grass", {0.62f, 0.87f, 0.62f}, {0.50f, 0.76f, 0.60f});
    MeshRenderer& floor = Part(scene, "Floor", nullptr, Mesh::Plane({160, 160}), grass, {0, 0, 40});
    floor.castsOutline = false;
    // The ground the wall's fragments land on.
    GameObject& ground = scene.CreateGameObject("Ground");
    ground.SetLayer(PhysicsLayers::GROUND);
    ground.GetTransform().SetPosition({0, -0.5f, 8});
    ground.AddComponent<BoxCollider>(Vector3{60, 1, 60});

    auto tile = Mesh::HexagonalPrism(0.5f, 0.2f);
    auto tilePaint = Paint("Tile", {0.70f, 0.86f, 0.98f}, {0.52f, 0.66f, 0.92f});
    for (int i = 0; i < 4; ++i)
        Part(scene, "Tile", nullptr, tile, tilePaint, {-0.45f + 0.9f * (i % 2), 0.1f, 3.2f + 0.78f * i});

    // A wall of pastel slabs beside the course that breaks, falls apart and stands up again.
    const Color pastels[3][2] = {{{0.99f, 0.78f, 0.52f}, {0.93f, 0.58f, 0.50f}},
                                 {{0.98f, 0.66f, 0.78f}, {0.86f, 0.48f, 0.68f}},
                                 {{0.62f, 0.78f, 0.99f}, {0.48f, 0.56f, 0.90f}}};
    std::vector<std::shared_ptr<Material>> slabPaint;
    for (const auto& c : pastels)
        slabPaint.push_back(Paint("Slab", c[0], c[1]));
    GameObject& wall = scene.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({3.4f, 0, 7.6f});
    wall.GetTransform().SetEulerAngles({0, -30, 0});
    auto& breaker = wall.AddComponent<DemoWallBreaker>();
    breaker.build = [slabPaint, slab = Mesh::Box({2.6f, 0.6f, 0.45f})](Transform& parent)
    {
        Scene& s = parent.GetScene();
        for (int i = 0; i < 3; ++i)
        {
            MeshRenderer& r = Part(s, "Slab", &parent, slab, slabPaint[static_cast<std::size_t>(i)],
                                   {0, 0.3f + 0.6f * static_cast<float>(i), 0});
            GameObject& go = r.GetGameObject();
            go.SetTag("Wall");
            go.SetLayer(PhysicsLayers::WALL);
            go.AddComponent<BoxCollider>(Vector3{2.6f, 0.6f, 0.45f});
            go.AddComponent<RigidBody>(4.0f).SetConstraints(RigidBodyConstraints::FreezeAll);
            go.AddComponent<DemolitionComponent>(9, 100 + static_cast<std::uint64_t>(i));
        }
    };

    // Round trees.
    auto trunk = Paint("Trunk", {0.80f, 0.58f, 0.42f}, {0.64f, 0.42f, 0.36f});
    auto leaves = Paint("Leaves", {0.45f, 0.80f, 0.45f}, {0.28f, 0.60f, 0.46f});
    auto cylinder = Mesh::Cylinder(0.5f, 1.0f, 12);
    auto ball = Mesh::Sphere(0.5f, 16, 10);
    const Vector3 trees[] = {
        {-4.2f, 0, 2.0f}, {-4.8f, 0, 7.5f}, {4.5f, 0, 1.0f}, {-3.0f, 0, 11.5f}, {2.8f, 0, 12.0f}};
    for (Vector3 p : trees)
    {
        Part(scene, "Trunk", nullptr, cylinder, trunk, p + Vector3{0, 0.45f, 0}, {0.3f, 0.9f, 0.3f});
        Part(scene, "Leaves", nullptr, ball, leaves, p + Vector3{0, 1.45f, 0}, {1.4f, 1.3f, 1.4f});
    }

    // A flag on a pole: a sprite in the world.
    auto pole = Paint("Pole", {0.96f, 0.96f, 0.99f}, {0.76f, 0.78f, 0.90f});
    Part(scene, "Pole", nullptr, Mesh::Cylinder(0.05f, 2.6f, 10), pole, {-2.0f, 1.3f, 8.6f});
    GameObject& flag = scene.CreateGameObject("Flag");
    flag.GetTransform().SetPosition({-1.55f, 2.3f, 8.6f});
    auto& cloth = flag.AddComponent<SpriteRenderer>();
    cloth.texture = FlagCloth();
    cloth.size = {0.9f, 0.6f};

    Transform& heroTransform = BuildHero(scene).GetTransform();

    // The progress ring over the character's head, filled by "_Arc2".
    SpriteRenderer& ring =
        showcase::ProgressRing(scene, &heroTransform, {0, 2.75f, 0}, {1.0f, 0.55f, 0.40f}, 0, 0.6f, 0.75f);

    // Sparkles thrown up round the character now and then.
    ParticleSystem& ps = showcase::Sparkles(scene, &heroTransform, {0, 0.4f, 0});
    ps.simulationSpace = SimulationSpace::World;
    ps.rateOverTime = 6;
    ps.startSpeed = {1.6f, 2.8f};
    ps.startColorMax = Color{1.0f, 0.50f, 0.78f, 1};
    ps.gravityModifier = 0.3f;
    ps.shapeRadius = 0.5f;
    ps.coneAngle = 40;

    // Behind and above the character, with a little lag; and a close-up from the front, low, that a
    // celebration cuts to.
    VirtualCamera& followCam = AddVirtualCamera(scene, rig.GetTransform(), "Follow", heroTransform,
                                                {0, 4.4f, -6.8f}, {0, 1.6f, 3.0f}, 56, 10, 11);
    VirtualCamera& closeUp = AddVirtualCamera(scene, rig.GetTransform(), "CloseUp", heroTransform,
                                              {2.4f, 2.6f, 6.0f}, {0, 1.1f, 0}, 42, 20, 23);
    closeUp.SetEnabled(false);

    GameObject& director = scene.CreateGameObject("Demo");
    auto& d = director.AddComponent<DemoDirector>();
    d.shake = followCam.Noise();
    d.closeUp = &closeUp;
    breaker.director = &d;
    d.sparkles = &ps;
    d.ring = ring.GetSharedMaterial().get();

    BuildDemoCanvas(scene, d);
}

} // namespace swirl
