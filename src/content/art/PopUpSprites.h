#pragma once

namespace swirl
{

class ResourceStore;

/// Paints the pictures of the pop-up, the tap prompt and the level transition into the shared atlas (once
/// per process) and registers them in the store: "Canvas/Ribbon" (a title banner with folded tails, the
/// tails a shade darker so one tint colours both), "Canvas/TapFlash" (a burst of short rays around a dot,
/// where the finger touches) and "Canvas/Blob" (a soft-edged wavy disc for the transition's shapes).
void InstallPopUpSprites(ResourceStore& store);

} // namespace swirl
