#pragma once

#include <string>
#include <vector>

namespace app {

// The audit's table: one line per thing looked at, a failure when it breaks a rule.
class AuditReport {
 public:
  enum class Mark { Ok, Fail, Warn, Allowed };

  // Lines added from now on are about `file` (the scene's, unless a line names its own).
  void set_file(std::string file) { file_ = std::move(file); }
  void Add(Mark mark, const std::string& area, const std::string& thing, const std::string& detail);
  void Print() const;
  int failures() const;

 private:
  struct Line {
    Mark mark;
    std::string file, area, thing, detail;
  };
  std::vector<Line> lines_;
  std::string file_;
};

}  // namespace app
