#include "bench/bench_support.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"

WL_REGISTER_COMPONENT(BenchSpinner, [](auto& t) { t.Field("m_Speed", &BenchSpinner::m_Speed); });

void BenchSpinner::OnUpdate() {
  m_Angle += m_Speed * engine().time().delta_time();
  game_object().set_local_rotation(m_Angle);
}

std::string MakeBenchScene(int count) {
  std::string yaml = "objects:\n";
  for (int row = 0; row < count / 10; ++row) {
    yaml += "  - name: Row" + std::to_string(row) +
            "\n    components: [{type: BenchSpinner}, {type: BoxCollider2D, size: [1, 1]}, {type: BenchSpinner, "
            "m_Speed: 2}]\n    children:\n";
    for (int i = 0; i < 9; ++i) {
      yaml += "      - name: Item" + std::to_string(i) + "\n        position: [" + std::to_string(i * 0.1) +
              ", 0, 0]\n        components: [{type: BenchSpinner}, {type: BoxCollider2D, size: [1, 1]}, "
              "{type: BenchSpinner, m_Speed: 3}]\n";
    }
  }
  return yaml;
}

