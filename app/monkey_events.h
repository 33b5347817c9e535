#pragma once

#include <random>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/stage_run.h"

namespace app {

// One random event as the script steps that play it: taps on random targets and points,
// item selections, wrong-item uses, holds, drags, swipes on the bar, the options menu
// opened and closed, hints revealed, home (the play goes back in through the window). Points are fixed when
// the event is drawn, so a replay of the steps does the same.
//
// Puzzle inputs (dial wheels, lamp buttons, tiles, the nutcracker) are left alone: a step's
// `do` solves a puzzle from the state the room starts with, so a scrambled dial would read
// as a dead end.
std::vector<ScriptStep> NextMonkeyEvent(StageRun& run, std::mt19937_64& random);

}  // namespace app
