#pragma once

#include "engine/core/component.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"

// What the screens of the game share: reaching the common object, leaving through the scene
// flow and driving the fade overlay, each tolerant of a missing piece.

// Makes the common object from its template "Prefabs/CommonData", for a scene started
// without the home screen. nullptr, with an error in the log, when the template is missing.
CommonData* CreateCommonData(engine::Engine& engine);

// Leaves `screen` for `scene`. Without a common object there is no scene flow to go
// through: the screen stays and the log says why.
void ChangeSceneFrom(const engine::Component& screen, CommonData* data, CommonData::eSCENE_LIST scene);

// Where a story or the ending goes back to: the gallery when it was opened from there,
// the home screen otherwise.
CommonData::eSCENE_LIST StoryReturnScene(const CommonData* data);
// Leaves a story or the ending for where it goes back to.
void LeaveStory(const engine::Component& screen, CommonData* data);

// The fade overlay calls; a missing overlay is skipped, and counts as idle.
void StartFade(FadeBoard* board, FadeBoard::eTYPE_LIST type, FadeBoard::eCOLOR_LIST color, float time);
bool IsFading(const FadeBoard* board);

// Shows or hides the object of the options button, when there is one.
void ShowOptionButton(const CommonData* data, bool show);
