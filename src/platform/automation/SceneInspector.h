#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace swirl
{

class GameObject;
class Scene;

// Reads the scene for the automation driver: one object in detail, the shape of a subtree, or a hash of
// everything. Numbers are rounded to 1e-4 so answers are readable and stable.
// Objects marked for destruction count as gone.
class SceneInspector
{
public:
    /// An object by path: {"exists":false} when there is none, else its activity, placement, components and
    /// the texts of the labels in its subtree.
    static nlohmann::json Query(const Scene& scene, std::string_view path);
    /// The objects under path (the scene roots when path is empty), `depth` levels deep; nothing when the
    /// path names no object.
    static std::optional<nlohmann::json> Tree(const Scene& scene, std::string_view path, int depth);
    /// A hash of the whole scene (every object's path, activity, world position, local scale and inspected
    /// fields) and of the extra state given, as 16 hex digits.
    static std::string Hash(const Scene& scene, const nlohmann::json& extraState);

    /// Path of an object from the top level ("Canvas/SafeArea/Coins").
    static std::string PathOf(const GameObject& object);
    /// What a component reports, with its type under "type" and numbers rounded.
    static nlohmann::json InspectComponents(const GameObject& object);
    /// Rounds every floating-point number in place to 1e-4 (and turns -0 into 0).
    static void RoundNumbers(nlohmann::json& value);
    static double Round(double value);
};

} // namespace swirl
