#pragma once

#include "engine/engine.h"

class StageName;

namespace app {

// The button of the stage name popup that chooses the bonus stage: the one whose click
// calls the popup's StartOmakeStage, wherever the scene puts it. None: the scene offers
// no way into its bonus stage.
engine::GameObject* BonusStageButton(engine::Engine& engine, const StageName& popup);

}  // namespace app
