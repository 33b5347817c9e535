#pragma once

namespace engine {

// Lets the data check read the animation files under "Anim/": clips
// ("<name>.anim.yaml") and controllers ("<name>.controller.yaml").
void RegisterAnimationDataCheck();

}  // namespace engine
