/*
 * Turns scene objects into JSON or a hash by walking their transforms and letting components fill
 * in their own fields through Inspect. Query and Hash both go through InspectComponents and so see
 * the same rounded fields, while Tree reads names, activity and component types without calling
 * Inspect. The walks follow the order of Roots and Children, and one that meets an object pending
 * destruction leaves out its whole subtree. No state is kept between calls.
 */
#include "platform/automation/SceneInspector.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace swirl
{

namespace
{
// Fields a query answer sets itself; a component reporting one of these keeps it in its own entry only.
bool IsReservedField(const std::string& key)
{
    static const char* const RESERVED[] = {"ok",    "id",         "error",  "exists",     "path",
                                           "name",  "tag",        "active", "activeSelf", "position",
                                           "scale", "components", "texts",  "childCount", "type"};
    for (const char* r : RESERVED)
        if (key == r)
            return true;
    return false;
}

nlohmann::json VectorJson(Vector3 v)
{
    return nlohmann::json::array(
        {SceneInspector::Round(v.x), SceneInspector::Round(v.y), SceneInspector::Round(v.z)});
}

bool IsGone(const GameObject& go)
{
    return go.IsPendingDestroy();
}

// Pre-order over the queried object and the descendants that are active relative to it, so a hidden panel
// still reports its labels while its switched-off parts don't.
void CollectTexts(const GameObject& go, nlohmann::json& texts)
{
    for (const auto& c : go.Components())
    {
        if (c->IsPendingDestroy())
            continue;
        nlohmann::json fields = nlohmann::json::object();
        c->Inspect(fields);
        // A "text" field that is not a string adds nothing; equal strings from several components
        // are all kept, in visiting order.
        if (auto it = fields.find("text"); it != fields.end() && it->is_string())
            texts.push_back(*it);
    }
    for (Transform* child : go.GetTransform().Children())
    {
        const GameObject& cg = child->GetGameObject();
        // Tests ActiveSelf because ActiveInHierarchy would be false for everything below a hidden
        // panel and its labels would be lost.
        if (!IsGone(cg) && cg.ActiveSelf())
            CollectTexts(cg, texts);
    }
}

nlohmann::json TreeNode(const GameObject& go, int depth)
{
    nlohmann::json node;
    node["name"] = go.Name();
    node["active"] = go.ActiveInHierarchy();
    node["activeSelf"] = go.ActiveSelf();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& c : go.Components())
        if (!c->IsPendingDestroy())
            types.push_back(c->TypeName());
    node["components"] = std::move(types);
    nlohmann::json children = nlohmann::json::array();
    int count = 0;
    for (Transform* child : go.GetTransform().Children())
    {
        if (IsGone(child->GetGameObject()))
            continue;
        // Counted even when the depth is used up, so a cut-off node still shows that there is more
        // below: at depth 1 an object with three children reports childCount 3 and no "children".
        ++count;
        if (depth > 1)
            children.push_back(TreeNode(child->GetGameObject(), depth - 1));
    }
    node["childCount"] = count;
    if (depth > 1 && count > 0)
        node["children"] = std::move(children);
    return node;
}

// FNV-1a, 64 bits: small, stable across platforms and builds, and plenty to tell two runs apart.
class Fnv1a
{
public:
    void Add(std::string_view bytes)
    {
        // The state carries over between calls, so adding "ab" equals adding "a" then "b"; callers
        // put separators between fields to keep them apart. The unsigned type stops bytes from
        // 0x80 up being sign-extended into the high bits of the hash.
        for (unsigned char c : bytes)
        {
            hash ^= c;
            hash *= 0x100000001b3ULL;
        }
    }
    std::uint64_t Value() const { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ULL;
};

std::string Fixed(float value)
{
    // Room for the longest finite float: about -3.4e38 takes a sign, 39 digits, a point and 4
    // decimals, 45 characters plus the terminator.
    char buffer[64];
    double rounded = SceneInspector::Round(value);
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
    return buffer;
}

// Feeds the object in before its children, so the hash depends on sibling order as well as
// content. The path is built on the way down, which spares a climb to the root for each object.
void HashObject(const GameObject& go, const std::string& path, Fnv1a& hash, std::size_t& count)
{
    ++count;
    const Transform& t = go.GetTransform();
    Vector3 p = t.GetPosition();
    Vector3 s = t.GetLocalScale();
    hash.Add(path);
    hash.Add(go.ActiveSelf() ? "|1" : "|0");
    hash.Add(go.ActiveInHierarchy() ? "1|" : "0|");
    hash.Add(Fixed(p.x) + "," + Fixed(p.y) + "," + Fixed(p.z) + "|");
    hash.Add(Fixed(s.x) + "," + Fixed(s.y) + "," + Fixed(s.z) + "|");
    // The replace handler substitutes invalid UTF-8 in a component's strings; the default one
    // would throw and end the hash. Object keys are dumped sorted, so the order in which a
    // component writes its fields has no effect.
    hash.Add(
        SceneInspector::InspectComponents(go).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    hash.Add("\n");
    for (Transform* child : t.Children())
    {
        const GameObject& cg = child->GetGameObject();
        if (!IsGone(cg))
            HashObject(cg, path + "/" + cg.Name(), hash, count);
    }
}
} // namespace

double SceneInspector::Round(double value)
{
    // Above 1e14 neighbouring doubles are already more than 0.01 apart, so there are no decimals
    // left to round, and scaling a huge value such as 1e305 would overflow to infinity. NaN and
    // infinities pass through unchanged.
    if (!std::isfinite(value) || std::fabs(value) > 1e14)
        return value;
    // 0.123456 becomes 1234.56, then 1235, then 0.1235. A small negative such as -0.00003 rounds
    // to -0, which compares equal to 0 and is returned as plain 0.0, so it never prints with a
    // minus sign.
    double r = std::round(value * 1e4) / 1e4;
    return r == 0 ? 0.0 : r;
}

void SceneInspector::RoundNumbers(nlohmann::json& value)
{
    // Integers, booleans and strings keep their exact value; arrays and objects are descended into
    // at any depth.
    if (value.is_number_float())
        value = Round(value.get<double>());
    else if (value.is_structured())
        for (auto& item : value)
            RoundNumbers(item);
}

std::string SceneInspector::PathOf(const GameObject& object)
{
    // Gathered from the object up to its root, then joined in reverse. Holds pointers into the
    // objects' own names, valid only while those objects live and keep their names.
    std::vector<const std::string*> names;
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent())
        names.push_back(&t->GetGameObject().Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
    {
        if (!path.empty())
            path += '/';
        path += **it;
    }
    return path;
}

nlohmann::json SceneInspector::InspectComponents(const GameObject& object)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : object.Components())
    {
        if (c->IsPendingDestroy())
            continue;
        nlohmann::json fields = nlohmann::json::object();
        c->Inspect(fields);
        // Inspect may replace the object with a bare value: 7 becomes {"value":7}. Without the
        // wrapping, setting "type" below would throw on a number.
        if (!fields.is_object())
            fields = nlohmann::json{{"value", std::move(fields)}};
        RoundNumbers(fields);
        // Written after Inspect, so the real type name wins over a field the component itself
        // called "type".
        fields["type"] = c->TypeName();
        list.push_back(std::move(fields));
    }
    return list;
}

nlohmann::json SceneInspector::Query(const Scene& scene, std::string_view path)
{
    nlohmann::json answer;
    GameObject* go = scene.Find(path);
    if (!go || IsGone(*go))
    {
        answer["exists"] = false;
        return answer;
    }
    const Transform& t = go->GetTransform();
    answer["exists"] = true;
    answer["path"] = PathOf(*go);
    answer["name"] = go->Name();
    answer["tag"] = go->Tag();
    answer["active"] = go->ActiveInHierarchy();
    answer["activeSelf"] = go->ActiveSelf();
    answer["position"] = VectorJson(t.GetPosition());
    answer["scale"] = VectorJson(t.GetLocalScale());
    nlohmann::json components = InspectComponents(*go);
    // The first component to report a field also gives it at the top level, so a script can read
    // answer.text or answer.fill without knowing which component holds it.
    for (const auto& entry : components)
        for (const auto& [key, value] : entry.items())
            if (!IsReservedField(key) && !answer.contains(key))
                answer[key] = value;
    // Moved only now, because the loop above still reads the entries while copying their fields to
    // the top level.
    answer["components"] = std::move(components);
    nlohmann::json texts = nlohmann::json::array();
    CollectTexts(*go, texts);
    answer["texts"] = std::move(texts);
    return answer;
}

std::optional<nlohmann::json> SceneInspector::Tree(const Scene& scene, std::string_view path, int depth)
{
    nlohmann::json list = nlohmann::json::array();
    if (path.empty())
    {
        for (Transform* root : scene.Roots())
            if (!IsGone(root->GetGameObject()))
                list.push_back(TreeNode(root->GetGameObject(), depth));
        return list;
    }
    // The named object itself is not listed, only its children. One without children gives an
    // empty array, which callers can tell from the nullopt of a path that finds nothing.
    GameObject* go = scene.Find(path);
    if (!go || IsGone(*go))
        return std::nullopt;
    for (Transform* child : go->GetTransform().Children())
        if (!IsGone(child->GetGameObject()))
            list.push_back(TreeNode(child->GetGameObject(), depth));
    return list;
}

std::string SceneInspector::Hash(const Scene& scene, const nlohmann::json& extraState)
{
    Fnv1a hash;
    std::size_t count = 0;
    for (Transform* root : scene.Roots())
    {
        const GameObject& go = root->GetGameObject();
        if (!IsGone(go))
            HashObject(go, go.Name(), hash, count);
    }
    // Rounding works in place and the caller's state is const, so a copy is rounded.
    nlohmann::json extra = extraState;
    RoundNumbers(extra);
    hash.Add("#state ");
    hash.Add(extra.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Sixteen digits plus the terminator; %016llx pads with leading zeros, so the text has the
    // same length for every hash.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return hex;
}

} // namespace swirl
