/*
 * Counts warnings and errors, prints lines from the minimum level up to stderr, and hands each
 * message to the registered sinks. The counters and sinks ignore both the minimum level and the
 * echo switch, so they still see what a quiet log doesn't print.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, const std::string& message) {
  if (level == LogLevel::Error) ++error_count_;
  if (level == LogLevel::Warning) ++warning_count_;
  if (echo_ && level >= min_level_) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
  }
  // Copy: a sink may remove itself while we iterate.
  auto sinks = sinks_;
  for (auto& s : sinks) s.sink(level, message);
}

// Ids count up from 1 and aren't handed out again, so removing with an old id leaves later sinks
// alone.
int Log::AddSink(Sink sink) {
  int id = next_sink_id_++;
  sinks_.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const SinkEntry& e) { return e.id == id; }),
               sinks_.end());
}

Log& Log::Global() {
  static Log log;
  return log;
}

}  // namespace engine
