#pragma once

#include <functional>
#include <vector>

namespace swirl
{

class GameObject;
class Graphic;

// How a shown section of the interface leaves the screen: its parts fade to transparent, and the section is
// hidden when the fade of a closing part ends, so the player sees the fade rather than a sudden cut.
class SectionFader
{
public:
    /// Fades every part and every closer of `section` to alpha 0 over `duration` (null entries skipped);
    /// when a closer's fade ends, runs `then` (when given) and then hides the section if it still
    /// exists. With no closer at all, both happen at once.
    static void FadeOut(GameObject& section, const std::vector<Graphic*>& parts,
                        const std::vector<Graphic*>& closers, float duration,
                        std::function<void()> then = {});
};

} // namespace swirl
