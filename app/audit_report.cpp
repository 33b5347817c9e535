/*
 * Keeps the audit's lines in memory in the order they were added and prints them as one table at
 * the end, since the column width depends on the longest entry.
 */
#include "app/audit_report.h"

#include <algorithm>
#include <cstdio>

namespace app {

namespace {

const char* MarkName(AuditReport::Mark mark) {
  switch (mark) {
    case AuditReport::Mark::Ok: return "ok";
    case AuditReport::Mark::Fail: return "FAIL";
    case AuditReport::Mark::Warn: return "warn";
    case AuditReport::Mark::Allowed: return "allowed";
  }
  return "?";
}

}  // namespace

void AuditReport::Add(Mark mark, const std::string& area, const std::string& thing, const std::string& detail) {
  // The line takes a copy of the current file, so a later set_file does not change lines already
  // added.
  lines_.push_back({mark, file_, area, thing, detail});
}

void AuditReport::Print() const {
  // A first pass finds the widest entry, counted in bytes, and the second pads the others to it.
  size_t thing_width = 0;
  auto thing_of = [](const Line& l) { return (l.file.empty() ? "" : l.file + ": ") + l.area + " " + l.thing; };
  for (auto& l : lines_) thing_width = std::max(thing_width, thing_of(l).size());
  for (auto& l : lines_) {
    std::string thing = thing_of(l);
    std::printf("%-7s %-*s %s\n", MarkName(l.mark), static_cast<int>(thing_width), thing.c_str(), l.detail.c_str());
  }
  std::printf("%zu line(s), %d failure(s)\n", lines_.size(), failures());
}

int AuditReport::failures() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.mark == Mark::Fail; }));
}

}  // namespace app
