#pragma once
// The rich text tags that labels and log lines use: <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name>, <b>, <i>, <size=N>, each closed by its </tag>. A tag that is not understood stays as
// plain text, as do stray closing tags.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;  // font size in units; 0 keeps the text's own
    bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool bold = false, bool italic = false);
// The text without its tags.
std::string StripRichText(std::string_view text);
// "#7CFC00", "#7CFC0080", "yellow": the colour, or nothing.
std::optional<Color> ParseHtmlColor(std::string_view s);

// Decodes UTF-8 into code points (invalid bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
// True for the scripts that DejaVu Sans lacks and the CJK font has.
bool IsCjk(char32_t cp);

}  // namespace engine
