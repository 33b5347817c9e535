#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// A call named something that does not exist, e.g. a clip that was never registered.
// Carries the name of the offending argument for the log line.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string argument_name)
      : std::invalid_argument(message), argument_name_(std::move(argument_name)) {}

  const std::string& argument_name() const { return argument_name_; }

 private:
  std::string argument_name_;
};
