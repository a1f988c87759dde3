/*
 * Fades a section's graphics and defers its hiding to the end of a closer's fade, through one
 * closure that all closers share.
 */
#include "ui/SectionFader.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTweens.h"

#include <memory>
#include <utility>

namespace swirl
{

void SectionFader::FadeOut(GameObject& section, const std::vector<Graphic*>& parts,
                           const std::vector<Graphic*>& closers, float duration, std::function<void()> then)
{
    for (Graphic* part : parts)
        if (part)
            UiTweens::Fade(*part, 0, duration);
    Ref<GameObject> sectionRef = &section;
    // Every closer's fade gets a copy of hide, all pointing at this one callback. With two closers
    // `then` runs twice, so it must tolerate repeats.
    auto close = std::make_shared<std::function<void()>>(std::move(then));
    auto hide = [sectionRef, close]
    {
        if (*close)
            (*close)();
        if (GameObject* s = sectionRef.Get())
            s->SetActive(false);
    };
    bool anyCloser = false;
    for (Graphic* closer : closers)
        if (closer)
        {
            anyCloser = true;
            UiTweens::Fade(*closer, 0, duration).OnComplete(hide);
        }
    if (!anyCloser)
        hide();
}

} // namespace swirl
