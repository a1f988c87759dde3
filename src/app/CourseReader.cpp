#include "app/CourseReader.h"

#include "core/GameplayManager.h"
#include "core/Player.h"
#include "core/RootManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/DemolitionComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "world/CharInteractor.h"
#include "world/CharMovement.h"
#include "world/HexagonController.h"
#include "world/HexagonField.h"
#include "world/HoverPlatformController.h"
#include "world/Wall.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace swirl
{

namespace
{
// Height of the runner when it can't be read: a trap wholly above it passes over.
constexpr float RUNNER_HEIGHT = 1.9f;
// Headroom kept over the runner's head.
constexpr float HEAD_ROOM = 0.2f;
// Above this height over the floor the runner is in the air, unless it stands still on something (the
// parts of a wall it is eating hold it up); higher still it is in the air whatever it does.
constexpr float AIRBORNE_HEIGHT = 0.4f;
constexpr float CLIMBING_SPEED = 1.0f;
constexpr float THROWN_HEIGHT = 2.5f;
constexpr float PI = 3.14159265f;

struct WorldBox
{
    Vector3 centre;
    Vector3 axes[3]; // half-edges in world space
    float minY = 0, maxY = 0;
};

WorldBox BoxOf(const Transform& t, Vector3 centre, Vector3 size)
{
    WorldBox box;
    box.centre = t.TransformPoint(centre);
    box.axes[0] = t.TransformPoint(centre + Vector3{size.x / 2, 0, 0}) - box.centre;
    box.axes[1] = t.TransformPoint(centre + Vector3{0, size.y / 2, 0}) - box.centre;
    box.axes[2] = t.TransformPoint(centre + Vector3{0, 0, size.z / 2}) - box.centre;
    float h = std::abs(box.axes[0].y) + std::abs(box.axes[1].y) + std::abs(box.axes[2].y);
    box.minY = box.centre.y - h;
    box.maxY = box.centre.y + h;
    return box;
}

WorldBox BoxOf(const GameObject& go)
{
    if (const BoxCollider* collider = go.GetComponent<BoxCollider>())
        return BoxOf(go.GetTransform(), collider->GetCenter(), collider->GetSize());
    return BoxOf(go.GetTransform(), {}, {1, 1, 1});
}

/// A broken wall's part on the ground plane: the corners of its hull, where it has one.
CourseArea PartArea(const GameObject& go);

CourseArea AreaOf(const WorldBox& box)
{
    float hx = std::abs(box.axes[0].x) + std::abs(box.axes[1].x) + std::abs(box.axes[2].x);
    float hz = std::abs(box.axes[0].z) + std::abs(box.axes[1].z) + std::abs(box.axes[2].z);
    return {box.centre.x - hx, box.centre.x + hx, box.centre.z - hz, box.centre.z + hz};
}

/// The footprint's two half-sides: the box's horizontal edges seen from above.
void Footprint(const WorldBox& box, Vector2& u, Vector2& v)
{
    // Of the three edges, the one most upright is left out.
    int up = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(box.axes[i].y) / (box.axes[i].Magnitude() + 1e-6f) >
            std::abs(box.axes[up].y) / (box.axes[up].Magnitude() + 1e-6f))
            up = i;
    int a = up == 0 ? 1 : 0, b = up == 2 ? 1 : 2;
    u = {box.axes[a].x, box.axes[a].z};
    v = {box.axes[b].x, box.axes[b].z};
}

CourseArea PartArea(const GameObject& go)
{
    const ConvexHullCollider* hull = go.GetComponent<ConvexHullCollider>();
    if (!hull || hull->GetPoints().empty())
        return AreaOf(BoxOf(go));
    const Transform& t = go.GetTransform();
    CourseArea area{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const Vector3& local : hull->GetPoints())
    {
        Vector3 p = t.TransformPoint(local + hull->GetCenter());
        area = {std::min(area.minX, p.x), std::max(area.maxX, p.x), std::min(area.minZ, p.z),
                std::max(area.maxZ, p.z)};
    }
    return area;
}

/// The hole's field: the character's trigger sphere.
const SphereCollider* FieldOf(const GameObject& character)
{
    std::vector<SphereCollider*> spheres;
    character.GetComponents<SphereCollider>(spheres);
    for (const SphereCollider* sphere : spheres)
        if (sphere->IsTrigger())
            return sphere;
    return nullptr;
}

GameObject* Group(GameObject& world, const char* name)
{
    Transform* t = world.GetTransform().Find(name);
    return t ? &t->GetGameObject() : nullptr;
}
} // namespace

std::optional<RunnerState> CourseReader::Runner(Scene&)
{
    GameplayManager* session = RootManager::gameplayManager.Get();
    Transform* t = session ? session->CurrentPlayer().transform.Get() : nullptr;
    if (!t)
        return std::nullopt;
    RunnerState runner;
    Vector3 p = t->GetPosition();
    runner.position = {p.x, p.z};
    // The body grows with the hole: its capsule as scaled now.
    if (const CapsuleCollider* capsule = t->GetGameObject().GetComponent<CapsuleCollider>())
    {
        Vector3 scale = t->GetLossyScale();
        runner.radius = capsule->GetRadius() * std::max(std::abs(scale.x), std::abs(scale.z));
    }
    if (CharMovement* movement = t->GetGameObject().GetComponent<CharMovement>())
        if (movement->moveSpeed > 0)
            runner.speed = movement->moveSpeed;
    if (CharInteractor* hole = session->CurrentPlayer().interactor.Get())
    {
        runner.energy = hole->GetCurEnergyLevel();
        // Parts already pulled off a wall (flying in, or waiting their turn) are as good as swallowed:
        // the bar drops for each of them in a moment, and the hole grows by them.
        const float pending =
            static_cast<float>(hole->wallsColliding.size() + hole->activeSwirlingParts.size());
        // A full bar holds as many parts as the hole grows by before it explodes.
        if (hole->explosionMax > 1)
            runner.partsLeft = std::max(
                0.0f, runner.energy * (hole->explosionMax - 1) / CharInteractor::GROWTH_PER_PART - pending);
        Vector3 mouth = hole->MouthPosition();
        runner.holeAhead = std::max(0.0f, mouth.z - p.z);
        // The field is a sphere ahead of the body that grows with the hole: seen at the size the hole is
        // growing to, with the parts on their way in.
        if (const SphereCollider* field = FieldOf(t->GetGameObject()))
        {
            float now = std::abs(t->GetLossyScale().x);
            float growing =
                std::max(now, hole->scale + hole->subscale - 1) + pending * CharInteractor::GROWTH_PER_PART;
            runner.fieldRadius = field->GetRadius() * growing;
            runner.scale = growing;
            runner.holeAhead = std::max(runner.holeAhead, field->GetCenter().z * growing);
        }
    }
    if (RigidBody* body = session->CurrentPlayer().rigidBody.Get())
    {
        Vector3 v = body->GetVelocity();
        runner.currentSpeed = std::sqrt(v.x * v.x + v.z * v.z);
        runner.airborne = p.y > THROWN_HEIGHT || (p.y > AIRBORNE_HEIGHT && std::abs(v.y) > CLIMBING_SPEED);
    }
    if (CharMovement* movement = session->CurrentPlayer().movement.Get())
        runner.acceleration = movement->acceleration;
    return runner;
}

CourseMap CourseReader::Read(Scene& scene, float elapsed)
{
    CourseMap map;
    GameplayManager* session = RootManager::gameplayManager.Get();
    GameObject* world = session ? session->World().Get() : nullptr;
    if (!world)
        return map;
    CharInteractor* hole = session->CurrentPlayer().interactor.Get();
    int strength = hole ? hole->str : 1;
    // The runner grows with its hole: a trap that passes over a new runner's head hits a grown one.
    float runnerTop = RUNNER_HEIGHT;
    if (Transform* t = session->CurrentPlayer().transform.Get())
        if (const CapsuleCollider* capsule = t->GetGameObject().GetComponent<CapsuleCollider>())
            runnerTop = t->GetPosition().y +
                        (capsule->GetCenter().y + capsule->GetHeight() / 2) * std::abs(t->GetLossyScale().y);
    runnerTop += HEAD_ROOM;

    if (GameObject* floors = Group(*world, "Floors"))
        for (Transform* child : floors->GetTransform().Children())
        {
            GameObject& slab = child->GetGameObject();
            const BoxCollider* collider = slab.GetComponent<BoxCollider>();
            if (!collider || collider->IsTrigger() || !slab.ActiveInHierarchy())
                continue;
            WorldBox box = BoxOf(slab);
            if (box.maxY > -0.3f && box.maxY < 0.3f)
                map.ground.push_back(AreaOf(box));
        }
    if (GameObject* fields = Group(*world, "HexagonFields"))
    {
        std::vector<HexagonField*> all;
        fields->GetComponentsInChildren<HexagonField>(all);
        for (HexagonField* field : all)
        {
            std::vector<HexagonController*> tiles;
            field->GetGameObject().GetComponentsInChildren<HexagonController>(tiles);
            float half = field->hexagonSize * 0.5f;
            float top = field->GetTransform().GetPosition().y;
            for (HexagonController* tile : tiles)
            {
                Vector3 p = tile->GetTransform().GetPosition();
                // A tile on its way down (or risen only part way) holds nobody up.
                if (tile->IsGone() || p.y < top - 0.6f)
                    continue;
                map.ground.push_back({p.x - half, p.x + half, p.z - half, p.z + half});
                map.crumbling.push_back(map.ground.back());
            }
        }
    }
    if (GameObject* platforms = Group(*world, "HoverPlatforms"))
    {
        std::vector<HoverPlatformController*> all;
        platforms->GetComponentsInChildren<HoverPlatformController>(all);
        for (HoverPlatformController* platform : all)
            if (!platform->gone)
                if (Transform* slab = platform->GetTransform().Find("Slab"))
                    map.ground.push_back(AreaOf(BoxOf(slab->GetGameObject())));
    }
    // The parts of a broken wall that still hang where it stood are as solid as the wall was, and each
    // one a runner eats through costs the hole the same: together they stand in for the wall.
    std::map<const void*, std::size_t> brokenWalls;
    for (GameObject* go : scene.FindGameObjectsWithTag("Wall"))
    {
        const Wall* part = go->GetComponent<Wall>();
        if (!part || !part->IsPart() || part->Hole() || part->releasedTo.Get() || part->isSwirlingToHole ||
            !go->ActiveInHierarchy())
            continue;
        CourseArea area = PartArea(*go);
        auto [at, fresh] = brokenWalls.try_emplace(part->siblings.get(), map.breakables.size());
        if (fresh)
        {
            map.breakables.push_back(area);
            map.breakableParts.push_back(0);
        }
        CourseArea& wall = map.breakables[at->second];
        wall = {std::min(wall.minX, area.minX), std::max(wall.maxX, area.maxX),
                std::min(wall.minZ, area.minZ), std::max(wall.maxZ, area.maxZ)};
        ++map.breakableParts[at->second];
    }
    for (GameObject* go : scene.FindGameObjectsWithTag("Wall"))
    {
        const DemolitionComponent* demolition = go->GetComponent<DemolitionComponent>();
        const Wall* wall = go->GetComponent<Wall>();
        if (!demolition || demolition->IsDemolished() || !wall || wall->IsPart() || !go->ActiveInHierarchy())
            continue;
        CourseArea area = AreaOf(BoxOf(*go));
        if (wall->str > strength)
            map.blockers.push_back(area);
        else
        {
            map.breakables.push_back(area);
            map.breakableParts.push_back(demolition->fragmentCount);
        }
    }
    if (GameObject* props = Group(*world, "Props"))
        for (Transform* child : props->GetTransform().Children())
            if (child->GetGameObject().ActiveInHierarchy())
                map.blockers.push_back(AreaOf(BoxOf(child->GetGameObject())));
    for (GameObject* go : scene.FindGameObjectsWithTag("Jumper"))
        map.jumpers.push_back(AreaOf(BoxOf(*go)));
    if (GameObject* finish = scene.FindWithTag("FinishLine"))
    {
        CourseArea area = AreaOf(BoxOf(*finish));
        map.finishZ = (area.minZ + area.maxZ) / 2;
        map.finishMinX = area.minX;
        map.finishMaxX = area.maxX;
    }
    else
        map.finishZ = std::numeric_limits<float>::max() / 4;

    for (GameObject* go : scene.FindGameObjectsWithTag("Trap"))
    {
        if (!go->ActiveInHierarchy() || !go->GetComponent<BoxCollider>())
            continue;
        WorldBox box = BoxOf(*go);
        if (box.maxY < -0.5f)
            continue;
        CourseHazard hazard;
        hazard.centre = {box.centre.x, box.centre.z};
        Footprint(box, hazard.halfU, hazard.halfV);
        Watched& w = seen[{go->Id().index, go->Id().generation}];
        if (w.fresh)
            w.lowest = box.minY;
        w.lowest = std::min(w.lowest, box.minY);
        // The footprint as large as it was seen, in the way it lies now.
        float lu = hazard.halfU.Magnitude(), lv = hazard.halfV.Magnitude();
        w.halfU = std::max(w.halfU, lu);
        w.halfV = std::max(w.halfV, lv);
        if (lu > 1e-5f)
            hazard.halfU = hazard.halfU * (w.halfU / lu);
        if (lv > 1e-5f)
            hazard.halfV = hazard.halfV * (w.halfV / lv);
        const bool overhead = w.lowest > runnerTop;
        float angle = std::atan2(hazard.halfU.y, hazard.halfU.x);
        if (w.fresh)
        {
            w.fresh = false;
            w.origin = w.centre = hazard.centre;
            w.angle = angle;
        }
        else if (elapsed > 0)
        {
            hazard.velocity = (hazard.centre - w.centre) / elapsed;
            float turn = angle - w.angle;
            while (turn > PI)
                turn -= 2 * PI;
            while (turn < -PI)
                turn += 2 * PI;
            // A rectangle looks the same half a turn round: a jump near that is the other side's edge.
            if (std::abs(turn) < PI / 2)
                hazard.spin = turn / elapsed;
            float speed = hazard.velocity.Magnitude();
            if (!w.axis && speed > 0.2f)
                w.axis = hazard.velocity / speed;
            if (w.axis)
            {
                float s = Vector2::Dot(hazard.centre - w.origin, *w.axis);
                w.low = std::min(w.low, s);
                w.high = std::max(w.high, s);
                w.topSpeed = std::max(w.topSpeed, speed);
                if (w.high - w.low > 0.3f && std::abs(hazard.spin) < 0.2f)
                {
                    hazard.travelFrom = w.origin + *w.axis * w.low;
                    hazard.travelTo = w.origin + *w.axis * w.high;
                    hazard.topSpeed = w.topSpeed;
                }
            }
            w.centre = hazard.centre;
            w.angle = angle;
        }
        if (!overhead)
            map.hazards.push_back(hazard);
    }
    return map;
}

} // namespace swirl
