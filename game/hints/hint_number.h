#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A decimal integer with an optional sign and white space around it ("  7", "-2\n");
// nullopt for anything else, including numbers beyond 32 bits.
std::optional<int32_t> ParseHintNumber(std::string_view text);
