/*
 * Turns tagged label text into styled runs, reads HTML-style colours and converts between UTF-8
 * and code points. ParseRichText makes one pass with a stack of styles: an opening tag pushes a
 * changed copy of the top style, its closing tag pops it, and pending characters are flushed as a
 * run before either change. Colour values go through ParseHtmlColor, and a value it refuses leaves
 * the tag in the text. StripRichText reuses the same parser, so what it removes is what a label
 * would treat as a tag. The functions keep no state between calls.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {
// rgb is packed as 0xRRGGBB, the layout FromRgb takes apart.
struct NamedColor {
    const char* name;
    unsigned rgb;
};
// Names must be lower case here, because ParseHtmlColor lowers its input before comparing.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Scales 0..255 channels to 0..1: 0xffa500 gives red 1, green 165/255 = 0.647 and blue 0.
Color FromRgb(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// One level of nesting. A size of 0 means that no size tag is in force and the text keeps its own.
struct Style {
    Color color;
    bool bold, italic;
    float size;
    std::string tag;  // the tag that opened this style
};
}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view s) {
    // Strips one matching pair of quotes, as in color="red"; the length check keeps a lone quote
    // from counting as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') {
        std::string_view hex = s.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3) return std::nullopt;
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // Parsing must reach the end of the digits, so "12x456" is refused instead of being read
        // as 0x12.
        if (ec != std::errc() || p != hex.data() + hex.size()) return std::nullopt;
        if (hex.size() == 3) {
            // A single hex digit times 17 repeats it in both halves of the byte: 8 becomes 136,
            // which is 0x88, and f becomes 255.
            unsigned r = (v >> 8) & 15, g = (v >> 4) & 15, b = v & 15;
            return FromRgb((r * 17) << 16 | (g * 17) << 8 | b * 17);
        }
        // With eight digits the low byte is alpha: 7CFC0080 gives colour 7CFC00 and alpha 128/255,
        // about 0.5.
        if (hex.size() == 8) return FromRgb(v >> 8, (v & 255) / 255.0f);
        return FromRgb(v);
    }
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (auto& n : kNamed)
        if (lower == n.name) return FromRgb(n.rgb);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool bold, bool italic) {
    std::vector<TextRun> runs;
    // The bottom entry is the caller's style. Closing tags need a stack deeper than one, so it is
    // never popped and back() stays valid.
    std::vector<Style> stack{{base, bold, italic, 0, ""}};
    std::string cur;
    // Moves the pending characters into a run of the current style. A run that looks the same as
    // the one before it is joined to it, so "a<b></b>b" gives a single run "ab".
    auto flush = [&] {
        if (cur.empty()) return;
        const Style& st = stack.back();
        if (!runs.empty() && runs.back().color == st.color && runs.back().bold == st.bold &&
            runs.back().italic == st.italic && runs.back().size == st.size)
            runs.back().text += cur;
        else
            runs.push_back({cur, st.color, st.bold, st.italic, st.size});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = false;
                if (!tag.empty() && tag[0] == '/') {
                    std::string_view name = tag.substr(1);
                    // A closing tag matches just the innermost open one: in "<b><i>x</b>" the </b>
                    // stays as text, because i is still open.
                    if (stack.size() > 1 && stack.back().tag == name) {
                        flush();
                        stack.pop_back();
                        handled = true;
                    }
                } else {
                    // Starts from the enclosing style, so nested tags add to each other.
                    Style st = stack.back();
                    std::string_view name = tag, value;
                    if (auto eq = tag.find('='); eq != std::string_view::npos) {
                        name = tag.substr(0, eq);
                        value = tag.substr(eq + 1);
                    }
                    if (name == "color" && !value.empty()) {
                        if (auto c = ParseHtmlColor(value)) {
                            st.color = *c;
                            handled = true;
                        }
                    } else if (name == "b" && value.empty()) {
                        st.bold = true;
                        handled = true;
                    } else if (name == "i" && value.empty()) {
                        st.italic = true;
                        handled = true;
                    } else if (name == "size" && !value.empty()) {
                        float v = 0;
                        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                        if (ec == std::errc() && p == value.data() + value.size() && v > 0) {
                            st.size = v;
                            handled = true;
                        }
                    }
                    if (handled) {
                        // The pending characters belong to the style outside the tag and must go
                        // out before the new one is pushed.
                        flush();
                        // Kept without the value, so that </color> closes <color=red>.
                        st.tag = std::string(name);
                        stack.push_back(st);
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a refused tag just the '<' is taken as text and scanning resumes right behind it.
        // In "1 < 2 <b>x</b>" the first '<' pairs with the '>' of <b> and is refused, yet <b> is
        // still found.
        cur += text[i++];
    }
    flush();
    return runs;
}

// The colour passed in has no effect on the result, since the runs' styles are dropped.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text, Color::white())) out += r.text;
    return out;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // start a sequence.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1f) : n == 2 ? (c & 0x0f) : (c & 0x07);
        // The last byte of the sequence has to lie inside the string; a cut-off sequence is
        // invalid.
        bool ok = i + n < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                ok = false;
                break;
            }
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        // Skips just the lead byte, so the bytes after it are tried afresh: E4 41 gives U+FFFD and
        // then 'A'.
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += n + 1;
    }
    return out;
}

// Picks the shortest form for the code point and puts six bits in each continuation byte: U+00E9
// becomes C3 A9.
std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xc0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += char(0xe0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        } else {
            out += char(0xf0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3f));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        }
    }
    return out;
}

// Tests inclusive Unicode blocks, which take in kana, Hangul syllables and full-width forms
// besides the ideographs.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) ||
           (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x2fa1f);
}

}  // namespace engine
