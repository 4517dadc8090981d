#pragma once
// Fonts and text layout. DejaVu Sans for everything it covers; characters it lacks (Chinese texts
// among them) fall back, one glyph at a time, to the CJK font. Works without a window, so texts
// can be measured in headless runs.
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

namespace Fonts {
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The font for a pixel size; cjk picks the fallback font. Null when the font file is missing.
TTF_Font* Get(int px, bool bold, bool italic, bool cjk);
// Closes every font (at exit).
void Shutdown();
}  // namespace Fonts

// A text laid out in pixels: lines of pieces, each piece one run in one font.
struct TextBlock {
    struct Piece {
        std::string utf8;
        int run = 0;
        TTF_Font* font = nullptr;
        float x = 0, w = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };
    std::vector<TextRun> runs;
    std::vector<Line> lines;
    float width = 0, height = 0;
};

// Lays out runs at the pixel size `px` (runs with their own size scale it by size / baseSize);
// wrapWidth < 0 means no wrapping.
TextBlock LayoutText(const std::vector<TextRun>& runs, float px, float baseSize, float wrapWidth,
                     float lineSpacing = 1);

}  // namespace engine
