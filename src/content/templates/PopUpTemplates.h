#pragma once

namespace swirl
{

class ResourceStore;

/// Registers the interface modules "Prefabs/UI/PopUp" (the confirmation pop-up with its PopUpController),
/// "Prefabs/UI/TapTap" (the tap prompt, TapTapController) and "Prefabs/UI/UITransition" (the level
/// transition, UITransition), and the pictures they use.
void RegisterPopUpTemplates(ResourceStore& store);

} // namespace swirl
