// The hint file loader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text_limit.h"
#include "game/hints/hint_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so one quiet log serves all inputs.
  static engine::Log log;
  log.set_echo(false);
  const std::string xml(reinterpret_cast<const char*>(data), size);
  for (const HintData& hint : ParseHintFile(xml, "fuzz.xml", log)) {
    for (const auto* text : {&hint.m_Hint1, &hint.m_Hint2, &hint.m_Hint3}) {
      // A hint may be absent, but one that is present must already be within the text limit; a
      // longer one stops the run.
      if (text->has_value() && (*text)->size() > engine::kMaxTextBytes) __builtin_trap();
    }
  }
  return 0;
}
