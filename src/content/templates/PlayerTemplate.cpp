#include "content/templates/PlayerTemplate.h"

#include "content/looks/CharacterModel.h"
#include "economy/CharEquipment.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "world/CharInputController.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"

#include <memory>

namespace swirl
{

namespace
{
// The hole hangs at chest height two strides ahead of the character, facing +z down the course: far
// enough ahead that the chase camera looks over the head and the name tag into its mouth.
constexpr Vector3 HOLE_POSITION{0, 0.9f, 2.0f};
constexpr float HOLE_TRIGGER_RADIUS = 1.6f;
// The disc is drawn wider than the body so the dark swirl and its violet rim read on a phone.
constexpr float HOLE_RIM_RADIUS = 0.88f;
constexpr float HOLE_CORE_RADIUS = 0.76f;

GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = {})
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(localPosition);
    return go;
}

ParticleSystem& Stream(GameObject& go, Color from, Color to, float rate, Vector2 speed, Vector2 lifetime)
{
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = rate;
    ps.startColor = from;
    ps.startColorMax = to;
    ps.startSpeed = speed;
    ps.startLifetime = lifetime;
    ps.startSize = {0.06f, 0.14f};
    ps.endSizeFactor = 0.2f;
    ps.additive = true;
    return ps;
}

void BuildHoleVisual(GameObject& root)
{
    GameObject& hole = Child(root, "Hole", HOLE_POSITION);
    // The disc lies in the hole's x-y plane, facing the course.
    GameObject& animate = Child(hole, "AnimateHole");
    GameObject& rim = Child(animate, "Rim");
    rim.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    auto& rimMesh = rim.AddComponent<MeshRenderer>();
    rimMesh.SetMesh(Mesh::Disc(HOLE_RIM_RADIUS, 48));
    auto violet = std::make_shared<Material>("HoleRim", ShaderKind::Unlit);
    violet->SetMainColor(Color{0.62f, 0.3f, 1.0f, 1.0f});
    rimMesh.SetSharedMaterial(violet);
    rimMesh.castsOutline = false;
    GameObject& core = Child(animate, "Core", {0, 0, -0.01f});
    core.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    auto& coreMesh = core.AddComponent<MeshRenderer>();
    coreMesh.SetMesh(Mesh::Disc(HOLE_CORE_RADIUS, 48));
    auto dark = std::make_shared<Material>("HoleCore", ShaderKind::Unlit);
    dark->SetMainColor(Color{0.02f, 0.0f, 0.05f, 1.0f});
    coreMesh.SetSharedMaterial(dark);
    coreMesh.castsOutline = false;

    // The swirling body: dark motes circling inward; its start colour shows how full the hole is.
    auto& body = Stream(Child(hole, "BlackHole"), Color{0, 0, 0, 1}, Color{0.1f, 0.0f, 0.2f, 1}, 40.0f,
                        {-0.6f, -0.3f}, {0.5f, 0.8f});
    body.shape = EmitShape::Sphere;
    body.shapeRadius = HOLE_CORE_RADIUS;
    body.additive = false;
    body.startSize = {0.12f, 0.25f};

    // The suction stream is put on the touched wall and aimed at the hole; its cone is turned onto the
    // aimed forward axis so the motes fly from the wall into the hole. Drawn solid violet, not
    // additive: added light would vanish on the pastel walls and floor.
    auto& suction = Stream(Child(hole, "SuctionVfx"), Color{0.55f, 0.25f, 0.95f, 0.9f},
                           Color{0.85f, 0.7f, 1.0f, 0.8f}, 70.0f, {2.5f, 4.0f}, {0.3f, 0.45f});
    suction.emissionEnabled = false;
    suction.simulationSpace = SimulationSpace::World;
    suction.shapeRotation = Quaternion::Euler(90, 0, 0);
    suction.shapeRadius = 0.5f;
    suction.coneAngle = 12.0f;
    suction.startSize = {0.14f, 0.26f};
    suction.additive = false;
    auto& suction2 = Stream(Child(hole, "Suction2"), Color{0.5f, 0.2f, 0.9f, 0.8f},
                            Color{0.9f, 0.6f, 1, 0.7f}, 30.0f, {-1.5f, -0.8f}, {0.25f, 0.4f});
    suction2.playOnAwake = false;
    suction2.shape = EmitShape::Sphere;
    suction2.shapeRadius = 0.9f;
    auto& sucked = Stream(Child(hole, "SuckedVfx"), Color{0.85f, 0.55f, 1.0f, 1}, Color{1, 0.8f, 1, 1}, 0.0f,
                          {1.0f, 2.5f}, {0.2f, 0.4f});
    sucked.playOnAwake = false;
    sucked.looping = false;
    sucked.duration = 0.4f;
    sucked.bursts = {{0.0f, 16}};
    sucked.shape = EmitShape::Sphere;
    sucked.shapeRadius = 0.3f;
}
} // namespace

void BuildHoleCharacter(GameObject& root, const CharacterLook& look)
{
    BuildCharacter(root, look);
    auto& body = root.AddComponent<RigidBody>(1.0f);
    // Upright: the character turns only by the game's own heading, never by contacts.
    body.SetConstraints(RigidBodyConstraints::FreezeRotation);
    auto& capsule = root.AddComponent<CapsuleCollider>(0.35f, 1.8f, 1);
    capsule.SetCenter({0, 0.9f, 0});
    auto& trigger = root.AddComponent<SphereCollider>(HOLE_TRIGGER_RADIUS);
    trigger.SetTrigger(true);
    trigger.SetCenter(HOLE_POSITION);
    BuildHoleVisual(root);
    root.AddComponent<CharMovement>();
    // Only the player is steered by touch.
    if (look.isPlayer)
        root.AddComponent<CharInputController>();
    auto& interactor = root.AddComponent<CharInteractor>();
    Transform& hole = *root.GetTransform().Find("Hole");
    auto particles = [&](const char* name)
    { return hole.Find(name)->GetGameObject().GetComponent<ParticleSystem>(); };
    interactor.blackHole = particles("BlackHole");
    interactor.suctionVfx = particles("SuctionVfx");
    interactor.suction2 = particles("Suction2");
    interactor.suckedvfx = particles("SuckedVfx");
    interactor.animateHole = hole.Find("AnimateHole");
}

void BuildPlayer(GameObject& root)
{
    root.SetTag("Player");
    CharacterLook look;
    look.isPlayer = true;
    BuildHoleCharacter(root, look);
    // Tagged "Player", so it puts on the saved hat and skin when it starts.
    root.AddComponent<CharEquipment>();
}

void RegisterPlayerTemplate(ResourceStore& store)
{
    store.RegisterTemplate(PLAYER_TEMPLATE, BuildPlayer);
}

} // namespace swirl
