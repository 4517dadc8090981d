/*
 * Opens SDL_ttf fonts on demand, keeps them in one process-wide cache, and lays text runs out as
 * positioned pieces. LayoutText turns runs into glyphs with a font chosen for each, groups the
 * glyphs into words, measures those, breaks lines greedily and then builds the pieces of each
 * line. The cache owns the fonts, so the font pointers inside a TextBlock are dead once Shutdown
 * has run.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/Log.h"

namespace engine {

namespace {
struct FontCache {
    std::map<std::tuple<int, bool, bool, bool>, TTF_Font*> fonts;
    bool initTried = false;
    bool ok = false;
    bool warned = false;
    ~FontCache() { Clear(); }
    void Clear() {
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
    }
};
FontCache& Cache() {
    static FontCache c;
    return c;
}
}  // namespace

TTF_Font* Fonts::Get(int px, bool bold, bool italic, bool cjk) {
    FontCache& c = Cache();
    if (!c.initTried) {
        // Set before the attempt, so a failed start is logged once and later calls return null at
        // once.
        c.initTried = true;
        c.ok = TTF_WasInit() || TTF_Init() == 0;
        if (!c.ok) Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
    }
    if (!c.ok) return nullptr;
    // Clamped before the key is made, so that sizes 400 and 900 share one cache entry.
    px = px < 2 ? 2 : (px > 400 ? 400 : px);
    auto key = std::make_tuple(px, bold, italic, cjk);
    // A stored null counts as a hit too: a file that failed to open is not tried again until the
    // cache is cleared.
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    const char* file = cjk ? kCjk : (bold ? kSansBold : kSans);
    TTF_Font* f = TTF_OpenFont(file, px);
    if (!f && !c.warned) {
        c.warned = true;
        Log::Error(std::string("text: cannot open font ") + file + ": " + TTF_GetError());
    }
    if (f) {
        // The sans face has a bold file of its own; the CJK face has one file, so its bold is
        // synthesised.
        int style = (cjk && bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    c.fonts[key] = f;
    return f;
}

// The map is left empty, so the cache's destructor finds nothing to close a second time. A later
// Get opens fonts afresh.
void Fonts::Shutdown() {
    Cache().Clear();
}

namespace {
struct Glyph {
    char32_t cp;
    int run;
    TTF_Font* font;
};

float Measure(TTF_Font* f, const std::string& s) {
    if (!f || s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return float(w);
}

// Splits glyphs into pieces of one run and one font.
void AppendPieces(const std::vector<Glyph>& gs, size_t from, size_t to, float x0, TextBlock::Line& line) {
    size_t i = from;
    float x = x0;
    while (i < to) {
        size_t j = i;
        std::u32string cps;
        while (j < to && gs[j].run == gs[i].run && gs[j].font == gs[i].font) cps += gs[j++].cp;
        TextBlock::Piece p;
        p.utf8 = EncodeUtf8(cps);
        p.run = gs[i].run;
        p.font = gs[i].font;
        p.x = x;
        p.w = Measure(p.font, p.utf8);
        x += p.w;
        line.pieces.push_back(std::move(p));
        i = j;
    }
    line.width = x;
}
}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, float px, float baseSize, float wrapWidth,
                     float lineSpacing) {
    TextBlock block;
    block.runs = runs;
    std::vector<Glyph> gs;
    for (int r = 0; r < int(runs.size()); ++r) {
        const TextRun& run = runs[r];
        // With px 24 and baseSize 20, a run of size 30 comes out at 36 pixels.
        int size = int(std::lround(run.size > 0 && baseSize > 0 ? px * run.size / baseSize : px));
        TTF_Font* main = Fonts::Get(size, run.bold, run.italic, false);
        TTF_Font* cjk = nullptr;
        for (char32_t cp : DecodeUtf8(run.text)) {
            TTF_Font* f = main;
            // Spaces and newlines keep the main font, so they never trigger loading the fallback.
            if (cp != '\n' && cp != ' ' && (!main || !TTF_GlyphIsProvided32(main, cp))) {
                if (!cjk) cjk = Fonts::Get(size, run.bold, run.italic, true);
                if (cjk && TTF_GlyphIsProvided32(cjk, cp)) f = cjk;
            }
            gs.push_back({cp, r, f});
        }
    }
    // Line height comes from the plain font at px alone; larger runs do not stretch their line.
    TTF_Font* lineFont = Fonts::Get(int(std::lround(px)), false, false, false);
    float lineHeight = (lineFont ? float(TTF_FontLineSkip(lineFont)) : px * 1.17f) * lineSpacing;

    // Words: runs of non-space glyphs; every CJK glyph is a word of its own; spaces stand alone.
    struct Word {
        size_t from, to;
        bool space, newline;
        float w;
    };
    std::vector<Word> words;
    for (size_t i = 0; i < gs.size();) {
        char32_t cp = gs[i].cp;
        if (cp == '\n') {
            words.push_back({i, i + 1, false, true, 0});
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool space = cp == ' ';
        if (!space && !IsCjk(cp))
            while (j < gs.size() && gs[j].cp != ' ' && gs[j].cp != '\n' && !IsCjk(gs[j].cp)) ++j;
        words.push_back({i, j, space, false, 0});
        i = j;
    }
    for (auto& w : words) {
        if (w.newline) continue;
        TextBlock::Line tmp;
        AppendPieces(gs, w.from, w.to, 0, tmp);
        w.w = tmp.width;
    }

    // Greedy lines.
    struct LineWords {
        size_t a, b;  // [a, b) word indices
        bool wrapped;
    };
    std::vector<LineWords> lineWords;
    size_t start = 0;
    bool wrapped = false;
    float x = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        const Word& w = words[k];
        if (w.newline) {
            lineWords.push_back({start, k, wrapped});
            start = k + 1;
            wrapped = false;
            x = 0;
            continue;
        }
        // The test x > 0 lets a word wider than the wrap width stand alone instead of leaving an
        // empty line before it. Spaces do not break a line; they hang past the edge and are
        // trimmed below.
        if (wrapWidth >= 0 && !w.space && x > 0 && x + w.w > wrapWidth + 0.5f) {
            lineWords.push_back({start, k, wrapped});
            start = k;
            wrapped = true;
            x = 0;
        }
        x += w.w;
    }
    // Runs even without words, so empty text yields one empty line.
    lineWords.push_back({start, words.size(), wrapped});

    for (auto [a, b, wrappedLine] : lineWords) {
        while (wrappedLine && a < b && words[a].space) ++a;
        while (b > a && words[b - 1].space) --b;
        TextBlock::Line line;
        line.height = lineHeight;
        // Works on the whole glyph range, so neighbouring words of one run and font merge into one
        // piece.
        if (a < b) AppendPieces(gs, words[a].from, words[b - 1].to, 0, line);
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
    }
    block.height = lineHeight * float(block.lines.size());
    return block;
}

}  // namespace engine
