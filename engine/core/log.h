#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// The engine's log. Lines go to stderr (from `min_level` up) and to any sinks, so tests
// and the scripted runner can see what was logged.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  void Write(LogLevel level, const std::string& message);
  void Debug(const std::string& m) { Write(LogLevel::Debug, m); }
  void Info(const std::string& m) { Write(LogLevel::Info, m); }
  void Warning(const std::string& m) { Write(LogLevel::Warning, m); }
  void Error(const std::string& m) { Write(LogLevel::Error, m); }

  int AddSink(Sink sink);
  void RemoveSink(int id);

  void set_min_level(LogLevel level) { min_level_ = level; }
  void set_echo(bool echo) { echo_ = echo; }
  int error_count() const { return error_count_; }
  int warning_count() const { return warning_count_; }

  // The process-wide log; engine services write here unless given another.
  static Log& Global();

 private:
  struct SinkEntry {
    int id;
    Sink sink;
  };
  std::vector<SinkEntry> sinks_;
  int next_sink_id_ = 1;
  LogLevel min_level_ = LogLevel::Info;
  bool echo_ = true;
  int error_count_ = 0;
  int warning_count_ = 0;
};

}  // namespace engine
