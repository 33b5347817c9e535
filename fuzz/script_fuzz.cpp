// The script parser, which reads scripts from files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps parallel fuzzers from overwriting each other's input, and the static name
  // lets every run in this process reuse one file.
  static const std::string file = "/tmp/wl-fuzz-script-" + std::to_string(::getpid()) + ".yaml";
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  std::vector<std::string> errors;
  app::LoadScript(file, &errors);
  return 0;
}
