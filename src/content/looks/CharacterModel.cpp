/*
 * Assembles a character from scaled unit meshes hung on a tree of named bone nodes, then attaches
 * the components that animate it. BuildCharacter calls BuildCharacterModel for the visible part
 * and adds the behaviours to the root afterwards. Meshes and face materials come from one shared
 * set, while each model gets its own skin material, so recolouring one character leaves the rest
 * alone. Order matters while building: the body comes before other renderers, and the foot markers
 * must exist before they are looked up by path. The footprint is a separate small template built
 * on demand from a root object.
 */
#include "content/looks/CharacterModel.h"

#include "content/looks/CharacterAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedParts.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/BrekkoExtensions.h"
#include "world/AnimationEventController.h"
#include "world/CharActor.h"
#include "world/CharAnimator.h"
#include "world/EyeBlink.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace swirl
{

namespace
{

// One set of unit shapes for every character: parts are scaled copies, so characters draw instanced.
struct Shapes
{
    // Scale factors act on these base sizes: a sphere of radius 0.5 scaled by 0.64 is 0.64 across,
    // so the numbers given for spheres read as diameters.
    std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.5f, 2.0f, 20, 6);
    std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 20, 12);
    std::shared_ptr<Mesh> smallSphere = Mesh::Sphere(0.5f, 10, 6);
    std::shared_ptr<Material> eyes = Flat("Eyes", {0.13f, 0.11f, 0.20f, 1});
    std::shared_ptr<Material> glint = Flat("Eye glint", {1, 1, 1, 1});
    std::shared_ptr<Material> blush = Flat("Blush", {1.0f, 0.55f, 0.62f, 1});

    static std::shared_ptr<Material> Flat(const char* name, Color c)
    {
        auto m = std::make_shared<Material>(name, ShaderKind::Unlit);
        m->SetMainColor(c);
        return m;
    }
};

const Shapes& Shared()
{
    // Built on the first call and kept until the process ends; characters hold the same pointers,
    // so changing one of these materials would change every face.
    static const Shapes shapes;
    return shapes;
}

Transform& Node(GameObject& parent, const char* name, Vector3 position)
{
    GameObject& go = parent.GetScene().CreateGameObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(position);
    return go.GetTransform();
}

// Leaves the renderer without a material. The caller sets one, or the part joins the list that
// SkinnedParts keeps in the body's material.
template <class R = MeshRenderer>
R& Part(Transform& bone, const char* name, const std::shared_ptr<Mesh>& mesh, Vector3 position, Vector3 scale,
        Vector3 euler = {})
{
    Transform& t = Node(bone.GetGameObject(), name, position);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    R& r = t.GetGameObject().template AddComponent<R>();
    r.SetMesh(mesh);
    return r;
}

// Face features use the shared materials and stay out of the skin parts list, so a change of skin
// colour does not reach them. The outline is off because the pieces are only a few hundredths
// wide.
MeshRenderer& Face(Transform& head, const char* name, const std::shared_ptr<Mesh>& mesh,
                   const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale)
{
    MeshRenderer& r = Part(head, name, mesh, position, scale);
    r.SetSharedMaterial(material);
    r.castsOutline = false;
    return r;
}

// A soft oval print: white with the shape in alpha, tinted by the footprint's material.
std::shared_ptr<Texture> PrintMask()
{
    static const std::shared_ptr<Texture> mask = []
    {
        constexpr int SIZE = 32;
        auto t = std::make_shared<Texture>(SIZE, SIZE, TextureFormat::Alpha8);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
            {
                // The half pixel samples pixel centres, which keeps the print symmetric: x = 0
                // gives -0.96875 and x = 31 gives +0.96875.
                float u = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                float v = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                float d = std::sqrt(u * u + v * v);
                // Solid up to distance 0.7 from the centre, then fading to nothing at 1. At 0.85
                // the alpha is 0.5, stored as 127; the corners, at about 1.37, clamp to 0.
                float a = 1.0f - Mathf::Clamp01((d - 0.7f) / 0.3f);
                t->Pixels()[static_cast<std::size_t>(y * SIZE + x)] = static_cast<std::uint8_t>(a * 255.0f);
            }
        t->MarkChanged();
        return t;
    }();
    return mask;
}

// The mask is round; the sprite's unequal sides, 0.22 by 0.3, make it an oval. The small lift
// keeps the quad from lying in the same plane as the ground.
void BuildFootprint(GameObject& root)
{
    Transform& print = Node(root, "Print", {0, 0.02f, 0});
    // The quad lies in its local x-y plane: turned flat onto the ground, facing up.
    print.SetLocalEulerAngles({90, 0, 0});
    auto& sprite = print.GetGameObject().AddComponent<SpriteRenderer>();
    sprite.texture = PrintMask();
    sprite.size = {0.22f, 0.3f};
    // A new material for each print, so fading one does not fade the others. The mask is shared
    // because nothing here alters it once drawn.
    auto paint = std::make_shared<Material>("Footprint", ShaderKind::Sprite);
    paint->SetMainColor({0.16f, 0.12f, 0.22f, 0.42f});
    sprite.SetSharedMaterial(paint);
}

} // namespace

// Offsets are local to the parent bone, so heights add up: the top of the head is at 0.5 + 0.02 +
// 0.7 + 0.27 + 0.32 = 1.81. Each call adds another "Model" child, with no check for an earlier
// one.
GameObject& BuildCharacterModel(GameObject& root, const CharacterLook& look)
{
    using namespace CharacterRig;
    const Shapes& shapes = Shared();
    Scene& scene = root.GetScene();
    GameObject& model = scene.CreateGameObject("Model", &root.GetTransform());

    Transform& rig = Node(model, BONE_NAMES[ROOT], {0, 0, 0});
    Transform& hips = Node(rig.GetGameObject(), BONE_NAMES[HIPS], {0, 0.5f, 0});
    Transform& spine = Node(hips.GetGameObject(), BONE_NAMES[SPINE], {0, 0.02f, 0});

    // The body first: it is the first renderer found under the character, the one the game recolours.
    auto& body = Part<SkinnedMeshRenderer>(spine, "Body", shapes.capsule, {0, 0.3f, 0}, {0.6f, 0.42f, 0.52f});
    body.castsBlobShadow = true;
    auto skin = std::make_shared<Material>("Skin", ShaderKind::Toon);
    body.SetSharedMaterial(skin);
    BrekkoExtensions::SetSkinColor(body, look.skinColor);

    // Gathers the renderers that take the body's material; a new skin-coloured part has to be
    // added here as well as built.
    std::vector<Ref<Renderer>> parts;
    Transform& head = Node(spine.GetGameObject(), BONE_NAMES[HEAD], {0, 0.7f, 0});
    parts.emplace_back(Part(head, "HeadShape", shapes.sphere, {0, 0.27f, 0.02f}, {0.66f, 0.64f, 0.64f}));
    Ref<GameObject> eyes[2];
    for (float side : {-1.0f, 1.0f})
    {
        bool left = side < 0;
        // The glint rides on the eye, so a blink closes both.
        Transform& eye = Node(head.GetGameObject(), left ? "EyeL" : "EyeR", {0.11f * side, 0.31f, 0.31f});
        eyes[left ? 0 : 1] = eye.GetGameObject();
        Face(eye, "Ball", shapes.smallSphere, shapes.eyes, {}, {0.085f, 0.125f, 0.05f});
        // The x offset is not multiplied by side, so both highlights sit on the same side of their
        // eyes, as if lit by one lamp.
        Face(eye, "Glint", shapes.smallSphere, shapes.glint, {-0.02f, 0.03f, 0.025f}, {0.03f, 0.035f, 0.02f});
        Face(head, left ? "BlushL" : "BlushR", shapes.smallSphere, shapes.blush,
             {0.19f * side, 0.21f, 0.275f}, {0.08f, 0.04f, 0.03f});

        // The bone sits at the shoulder and its shapes hang below it, so turning the bone swings
        // the whole arm from the joint.
        Transform& arm =
            Node(spine.GetGameObject(), BONE_NAMES[left ? ARM_L : ARM_R], {0.3f * side, 0.56f, 0});
        parts.emplace_back(Part(arm, "ArmShape", shapes.capsule, {0, -0.2f, 0}, {0.17f, 0.25f, 0.17f}));
        parts.emplace_back(Part(arm, "Hand", shapes.sphere, {0, -0.44f, 0}, {0.22f, 0.22f, 0.22f}));

        // Legs hang from the hips and not the spine, so bending the spine leaves them in place.
        Transform& leg = Node(hips.GetGameObject(), BONE_NAMES[left ? LEG_L : LEG_R], {0.14f * side, 0, 0});
        parts.emplace_back(Part(leg, "LegShape", shapes.capsule, {0, -0.22f, 0}, {0.22f, 0.25f, 0.22f}));
        parts.emplace_back(Part(leg, "Foot", shapes.sphere, {0, -0.45f, 0.05f}, {0.22f, 0.14f, 0.3f}));
        // The marker's -0.5 cancels the hips' height of 0.5, which puts it at ground level in the
        // rest pose.
        Node(leg.GetGameObject(), left ? "FootL" : "FootR", {0, -0.5f, 0.04f});
    }
    // Hats sit on the crown, a little into the head so brims meet it.
    Node(head.GetGameObject(), "HatPlace", {0, 0.56f, 0.02f});

    auto& skinParts = model.AddComponent<SkinnedParts>();
    // Body and parts must both be filled in before Sync; the local list is moved from and not used
    // again.
    skinParts.body = body;
    skinParts.parts = std::move(parts);
    skinParts.Sync();

    auto& events = model.AddComponent<AnimationEventController>();
    // These paths spell out the bone and marker names used above, so renaming or reparenting any
    // node on the way means changing them too.
    events.leftF = model.GetTransform().Find("Root/Hips/LegL/FootL")->GetGameObject();
    events.rightF = model.GetTransform().Find("Root/Hips/LegR/FootR")->GetGameObject();
    events.isPlayer = look.isPlayer;

    auto& animator = model.AddComponent<Animator>();
    animator.SetController(Controller());

    auto& blink = model.AddComponent<EyeBlink>();
    blink.eye1 = eyes[0];
    blink.eye2 = eyes[1];
    return model;
}

GameObject& BuildCharacter(GameObject& root, const CharacterLook& look)
{
    GameObject& model = BuildCharacterModel(root, look);
    auto& actor = root.AddComponent<CharActor>();
    actor.skinColor = look.skinColor;
    root.AddComponent<CharAnimator>();
    return model;
}

void RegisterCharacterTemplates(ResourceStore& store)
{
    store.RegisterTemplate("Prefabs/Player/PlayerAssets/fPrefab", BuildFootprint);
}

} // namespace swirl
