#pragma once

#include <string>
#include <vector>

#include "app/audit_report.h"
#include "app/step_graph.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace app {

// The hints of a stage against its step graphs: every checkpoint a step reports has a
// record with two non-empty hints in all five languages, every record's checkpoint is
// reported by some step, and no step reports a checkpoint earlier than all of those its
// needs report. With the options menu's hint panel label, each hint also fits it at both
// text sizes: in `fit_language` only (a language code), or in all five when it is empty, as
// an audit in each language measures its own.
void AuditHints(engine::Engine& engine, int stage_no, const std::vector<StepGraph>& graphs,
                const engine::TextLabel* hint_panel, const std::string& fit_language, AuditReport& report);

}  // namespace app
