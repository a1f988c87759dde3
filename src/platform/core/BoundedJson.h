#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace swirl
{

/// Deepest nesting of arrays and objects accepted from outside input (automation lines, data files):
/// far beyond what any of them needs, and shallow enough that walking a value (printing it in an
/// error, copying it) never runs out of stack.
inline constexpr int MAX_JSON_DEPTH = 100;

/// Raised when a text nests deeper than the limit; the message names the limit.
class JsonDepthError : public std::runtime_error
{
public:
    explicit JsonDepthError(int limit)
        : std::runtime_error("nested deeper than " + std::to_string(limit) + " levels of arrays and objects")
    {
    }
};

/// Parses JSON like nlohmann::json::parse, refusing (JsonDepthError) nesting deeper than maxDepth before
/// the deep part is built. Syntax errors throw nlohmann::json::parse_error as usual.
inline nlohmann::json ParseBoundedJson(std::string_view text, int maxDepth = MAX_JSON_DEPTH)
{
    return nlohmann::json::parse(text,
                                 [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&)
                                 {
                                     // The depth is the number of containers around the one that starts.
                                     if ((event == nlohmann::json::parse_event_t::object_start ||
                                          event == nlohmann::json::parse_event_t::array_start) &&
                                         depth >= maxDepth)
                                         throw JsonDepthError(maxDepth);
                                     return true;
                                 });
}

} // namespace swirl
