#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

namespace swirl
{

class Label;
class UiImage;

// The "tap to play" prompt: the module pops in, its text breathes and a finger taps over and over with a
// flash under its tip, until the menu destroys it (GUIManager::KillTapTap).
class TapTapController : public Behaviour
{
public:
    const char* TypeName() const override { return "TapTapController"; }
    void Start() override;
    void OnDestroy() override;

    Ref<Label> text;
    Ref<UiImage> fingerImg;
    Ref<UiImage> fingerFxImg;

    /// The tap the finger repeats (looping forever while the prompt lives).
    const Sequence& TapSequence() const { return tapSequence; }

private:
    Sequence tapSequence;
};

} // namespace swirl
