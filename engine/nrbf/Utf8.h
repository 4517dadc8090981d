#pragma once
#include <string>
#include <string_view>

namespace engine::nrbf {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view s);
// The same text with every ill-formed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view s);

}  // namespace engine::nrbf
