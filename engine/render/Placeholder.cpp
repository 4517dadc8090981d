#include "engine/render/Placeholder.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/render/Fonts.h"

namespace engine {

namespace {
const char* kColourWords[] = {"red", "yellow", "blue", "green", "purple"};
const char* kPieceWords[] = {"piece", "element", "elem", "ele", "gem"};
const char* kSkipWords[] = {"item", "icon", "img",   "image", "sprite", "spr",
                            "ui",   "bg",   "level", "lv",    "small"};

struct Token {
    std::string text;  // as written
    std::string lower;
    bool number;
};

std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> out;
    std::string cur;
    auto push = [&] {
        if (cur.empty()) return;
        Token t{cur, cur, std::isdigit(static_cast<unsigned char>(cur[0])) != 0};
        std::transform(t.lower.begin(), t.lower.end(), t.lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        out.push_back(t);
        cur.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = s[i];
        if (!std::isalnum(c)) {
            push();
            continue;
        }
        if (!cur.empty()) {
            unsigned char p = cur.back();
            bool digitChange = (std::isdigit(c) != 0) != (std::isdigit(p) != 0);
            bool camel = std::isupper(c) && std::islower(p);
            if (digitChange || camel) push();
        }
        cur += char(c);
    }
    push();
    return out;
}

template <size_t N>
int IndexOf(const char* (&words)[N], const std::string& w) {
    for (size_t i = 0; i < N; ++i)
        if (w == words[i]) return int(i);
    return -1;
}

Color Hex(unsigned rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

// Soft tile colours.
const unsigned kPalette[] = {0x8ecae6, 0xa3d9a5, 0xf6bd60, 0xf28482, 0xcdb4db, 0x84a59d,
                             0xf7a072, 0x90be6d, 0x9bb1ff, 0xe5989b, 0x6fb3b8, 0xd4a373};
}  // namespace

PlaceholderShape PieceShape(int colour) {
    switch (colour) {
        case 1:
            return PlaceholderShape::Circle;
        case 2:
            return PlaceholderShape::Star;
        case 3:
            return PlaceholderShape::Diamond;
        case 4:
            return PlaceholderShape::Hexagon;
        case 5:
            return PlaceholderShape::Triangle;
        default:
            return PlaceholderShape::Tile;
    }
}

Color PieceColour(int colour) {
    static const unsigned c[] = {0xe85d5d, 0xf5c842, 0x4a90e2, 0x5cbf6a, 0xa06cd5};
    return colour >= 1 && colour <= 5 ? Hex(c[colour - 1]) : Hex(0xbbbbbb);
}

namespace {
// The special a sprite name shows, from the words of its last part; Tile for none.
PlaceholderShape SpecialShape(const std::string& last) {
    bool rocket = false, row = false, column = false, color = false, ball = false;
    for (auto& t : Tokens(last)) {
        rocket |= t.lower == "rocket";
        row |= t.lower == "row";
        column |= t.lower == "column" || t.lower == "col";
        color |= t.lower == "color" || t.lower == "colour";
        ball |= t.lower == "ball" || t.lower == "spine";
        if (t.lower == "bomb") return PlaceholderShape::Bomb;
        if (t.lower == "propeller") return PlaceholderShape::Propeller;
    }
    if (rocket && column) return PlaceholderShape::RocketColumn;
    if (rocket && row) return PlaceholderShape::RocketRow;
    if (color && ball) return PlaceholderShape::ColorBall;
    return PlaceholderShape::Tile;
}
}  // namespace

PlaceholderStyle PlaceholderFor(const std::string& name) {
    PlaceholderStyle st;
    if (name == "fx/sparkle") {  // what particle stand-ins scatter
        st.shape = PlaceholderShape::Star;
        st.fill = {1, 0.93f, 0.55f, 1};
        return st;
    }
    auto tokens = Tokens(name);
    int colour = 0;
    bool onlyPieceWords = !tokens.empty();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        int ci = IndexOf(kColourWords, t.lower);
        int pi = IndexOf(kPieceWords, t.lower);
        if (ci >= 0 && !colour) colour = ci + 1;
        if (pi >= 0 && i + 1 < tokens.size() && tokens[i + 1].number && !colour) {
            int n = std::atoi(tokens[i + 1].text.c_str());
            if (n >= 1 && n <= 5 && tokens[i + 1].text.size() == 1) colour = n;
        }
        if (ci < 0 && pi < 0 && !t.number && t.lower != "normal") onlyPieceWords = false;
    }
    // The label: words of the last path part.
    std::string last =
        name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    std::string first, initials, number;
    for (auto& t : Tokens(last)) {
        if (t.number) {
            if (number.empty()) number = t.text;
            continue;
        }
        if (IndexOf(kSkipWords, t.lower) >= 0 || IndexOf(kColourWords, t.lower) >= 0) continue;
        if (first.empty()) {
            first = t.text.substr(0, 6);
            first[0] = char(std::toupper(static_cast<unsigned char>(first[0])));
        } else if (initials.size() < 2) {
            initials += char(std::toupper(static_cast<unsigned char>(t.text[0])));
        }
    }
    if (auto special = SpecialShape(last); special != PlaceholderShape::Tile) {
        st.shape = special;
        st.fill = Hex(0xf0643c);
        return st;
    }
    if (colour && onlyPieceWords) {
        st.shape = PieceShape(colour);
        st.pieceColour = colour;
        st.fill = PieceColour(colour);
        st.label = std::string(1, "RYBGP"[colour - 1]);
        return st;
    }
    st.shape = PlaceholderShape::Tile;
    st.pieceColour = colour;
    unsigned h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    st.fill = colour ? Color::Lerp(PieceColour(colour), Color::white(), 0.55f)
                     : Hex(kPalette[h % (sizeof kPalette / sizeof kPalette[0])]);
    st.label = first + initials + number;
    if (st.label.empty()) st.label = number.empty() ? "?" : number;
    return st;
}

// ------------------------------------------------------------ drawing

namespace {
struct P {
    float x, y;
};

float PolygonDistance(P p, const std::vector<P>& v) {
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y}, w{p.x - v[i].x, p.y - v[i].y};
        float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        P b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, b.x * b.x + b.y * b.y);
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<P> Regular(int n, float r, float startDeg, float inner = 0) {
    std::vector<P> v;
    int count = inner > 0 ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        float a = (startDeg + 360.0f * float(i) / float(count)) * 3.14159265f / 180.0f;
        float rr = inner > 0 && (i % 2) ? inner : r;
        v.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return v;
}

// Signed distance in pixels (negative inside), y up, centred.
float ShapeDistance(PlaceholderShape s, P p, float R) {
    switch (s) {
        case PlaceholderShape::Circle:
            return std::sqrt(p.x * p.x + p.y * p.y) - R;
        case PlaceholderShape::Star: {
            static thread_local std::vector<P> v;
            static thread_local float vr = -1;
            if (vr != R) v = Regular(5, R * 1.02f, 90, R * 0.5f), vr = R;
            return PolygonDistance(p, v) - R * 0.06f;
        }
        case PlaceholderShape::Diamond: {
            float r = R * 0.94f;
            return (std::fabs(p.x) + std::fabs(p.y) - r) * 0.7071f - R * 0.1f;
        }
        case PlaceholderShape::Hexagon: {
            static thread_local std::vector<P> v;
            static thread_local float vr = -1;
            if (vr != R) v = Regular(6, R * 0.92f, 0), vr = R;
            return PolygonDistance(p, v) - R * 0.08f;
        }
        case PlaceholderShape::Triangle: {
            static thread_local std::vector<P> v;
            static thread_local float vr = -1;
            if (vr != R) {
                v = Regular(3, R * 1.0f, 90);
                for (auto& q : v) q.y -= R * 0.14f;
                vr = R;
            }
            return PolygonDistance(p, v) - R * 0.14f;
        }
        case PlaceholderShape::Tile: {
            float r = R * 0.38f;
            float qx = std::fabs(p.x) - (R - r), qy = std::fabs(p.y) - (R - r);
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }
        default:  // the specials are drawn apart
            return 1;
    }
}

struct Rgba {
    float r, g, b, a;
};

// "Over" compositing of straight-alpha colours.
Rgba Over(Rgba dst, Rgba src) {
    float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {0, 0, 0, 0};
    return {(src.r * src.a + dst.r * dst.a * (1 - src.a)) / a,
            (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
            (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a};
}

// One shape given by its signed distance (pixels, negative inside) and its colour at each point,
// with a soft shadow, lighter top, gloss and darker rim.
template <class Dist, class Fill>
void DrawSdf(std::vector<Rgba>& px, int size, float cx, float cy, float R, Dist dist, Fill fillAt,
             bool shadow, bool tile = false) {
    float outline = std::max(1.5f, R * 0.07f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            P p{x + 0.5f - cx, cy - (y + 0.5f)};
            Rgba& o = px[size_t(y * size + x)];
            if (shadow) {
                float ds = dist(P{p.x, p.y + R * 0.06f});
                float a = std::clamp(0.5f - ds / (R * 0.08f), 0.0f, 1.0f) * 0.22f;
                if (a > 0) o = Over(o, {0, 0, 0, a});
            }
            float d = dist(p);
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            Color fill = fillAt(p);
            Rgba dark{fill.r * 0.62f, fill.g * 0.62f, fill.b * 0.62f, 1};
            // Lighter at the top, a soft gloss in the upper left, a darker rim.
            float t = std::clamp(0.5f + p.y / (2 * R), 0.0f, 1.0f);
            Rgba c{fill.r + (1 - fill.r) * 0.22f * t - fill.r * 0.1f * (1 - t),
                   fill.g + (1 - fill.g) * 0.22f * t - fill.g * 0.1f * (1 - t),
                   fill.b + (1 - fill.b) * 0.22f * t - fill.b * 0.1f * (1 - t), 1};
            float gloss;
            if (tile) {
                // A band along the top, so that the tile stretches cleanly in nine slices.
                float band = (p.y - R * 0.55f) / (R * 0.3f);
                gloss = std::clamp(1 - band * band, 0.0f, 1.0f) * 0.3f *
                        std::clamp((R * 0.8f - std::fabs(p.x)) / (R * 0.2f), 0.0f, 1.0f);
            } else {
                float gx = (p.x + R * 0.3f) / (R * 0.45f), gy = (p.y - R * 0.42f) / (R * 0.22f);
                gloss = std::clamp(1 - (gx * gx + gy * gy), 0.0f, 1.0f) * 0.45f;
            }
            c = Over(c, {1, 1, 1, gloss});
            float rim = std::clamp(d + outline + 0.5f, 0.0f, 1.0f);
            c = Over(c, {dark.r, dark.g, dark.b, rim});
            c.a = cover;
            o = Over(o, c);
        }
}

void DrawShape(std::vector<Rgba>& px, int size, PlaceholderShape shape, Color fill, float cx, float cy,
               float R, bool shadow) {
    DrawSdf(
        px, size, cx, cy, R, [&](P p) { return ShapeDistance(shape, p, R); }, [&](P) { return fill; }, shadow,
        shape == PlaceholderShape::Tile);
}

float Capsule(P p, float halfLength, float radius) {
    float x = std::max(std::fabs(p.x) - halfLength, 0.0f);
    return std::sqrt(x * x + p.y * p.y) - radius;
}

float Ellipse(P p, float a, float b) {
    // Close enough to a distance for shapes this size: the scaled circle's distance.
    float k = std::sqrt((p.x * p.x) / (a * a) + (p.y * p.y) / (b * b));
    return (k - 1) * std::min(a, b);
}

P Turn(P p, float deg) {
    float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

// The five specials: drawn pictures rather than labelled tiles, so that a board reads at a glance.
void DrawSpecial(std::vector<Rgba>& px, int size, PlaceholderShape shape, float c, float R) {
    switch (shape) {
        case PlaceholderShape::RocketRow:
        case PlaceholderShape::RocketColumn: {
            float turn = shape == PlaceholderShape::RocketColumn ? 90 : 0;
            // Arrow tips at both ends, then the body, then a pale stripe along it.
            std::vector<P> tip = {{R * 0.56f, R * 0.56f}, {R * 1.04f, 0}, {R * 0.56f, -R * 0.56f}};
            auto tips = [&](P p) {
                P q = Turn(p, turn);
                q.x = std::fabs(q.x);
                return PolygonDistance(q, tip) - R * 0.06f;
            };
            DrawSdf(
                px, size, c, c, R, tips, [](P) { return Hex(0xffc93c); }, true);
            DrawSdf(
                px, size, c, c, R, [&](P p) { return Capsule(Turn(p, turn), R * 0.4f, R * 0.34f); },
                [](P) { return Hex(0xf0643c); }, false);
            DrawSdf(
                px, size, c, c, R, [&](P p) { return Capsule(Turn(p, turn), R * 0.32f, R * 0.09f); },
                [](P) { return Hex(0xffe7c2); }, false);
            break;
        }
        case PlaceholderShape::Bomb: {
            P centre{-R * 0.05f, -R * 0.1f};
            DrawSdf(
                px, size, c, c, R,
                [&](P p) {
                    return Capsule(Turn({p.x - R * 0.42f, p.y - R * 0.5f}, -45), R * 0.12f, R * 0.1f);
                },
                [](P) { return Hex(0x9aa3ad); }, true);
            DrawSdf(
                px, size, c, c, R,
                [&](P p) {
                    return std::sqrt((p.x - centre.x) * (p.x - centre.x) +
                                     (p.y - centre.y) * (p.y - centre.y)) -
                           R * 0.8f;
                },
                [](P) { return Hex(0x3b4656); }, true);
            static const std::vector<P> spark = Regular(5, 1, 90, 0.45f);
            DrawSdf(
                px, size, c, c, R,
                [&](P p) {
                    P q{(p.x - R * 0.62f) / (R * 0.3f), (p.y - R * 0.7f) / (R * 0.3f)};
                    return PolygonDistance(q, spark) * R * 0.3f;
                },
                [](P) { return Hex(0xffb13b); }, false);
            break;
        }
        case PlaceholderShape::ColorBall: {
            // Five wedges in the piece colours around a white heart.
            DrawSdf(
                px, size, c, c, R, [&](P p) { return std::sqrt(p.x * p.x + p.y * p.y) - R * 0.9f; },
                [&](P p) {
                    float r = std::sqrt(p.x * p.x + p.y * p.y);
                    if (r < R * 0.28f) return Color{1, 1, 1, 1};
                    float a = std::atan2(p.y, p.x) * 180.0f / 3.14159265f + 90;
                    int k = int(std::floor((a < 0 ? a + 360 : a) / 72.0f)) % 5;
                    return PieceColour(k + 1);
                },
                true);
            break;
        }
        case PlaceholderShape::Propeller: {
            auto blades = [&](P p) {
                float d = 1e9f;
                for (int i = 0; i < 3; ++i) {
                    P q = Turn(p, 90 + 120.0f * float(i));
                    d = std::min(d, Ellipse({q.x - R * 0.5f, q.y}, R * 0.5f, R * 0.22f));
                }
                return d;
            };
            DrawSdf(
                px, size, c, c, R, blades, [](P) { return Hex(0x2bb3a3); }, true);
            DrawSdf(
                px, size, c, c, R, [&](P p) { return std::sqrt(p.x * p.x + p.y * p.y) - R * 0.2f; },
                [](P) { return Hex(0xf5c842); }, false);
            break;
        }
        default:
            break;
    }
}
}  // namespace

SDL_Surface* DrawPlaceholder(const PlaceholderStyle& st, int size) {
    std::vector<Rgba> px(size_t(size * size), Rgba{0, 0, 0, 0});
    float c = size / 2.0f;
    float R = size * 0.42f;
    if (st.isSpecial()) {
        DrawSpecial(px, size, st.shape, c, R);
    } else if (st.isPiece()) {
        DrawShape(px, size, st.shape, st.fill, c, c, R, true);
    } else {
        // Tiles fill their rectangle (they are drawn in nine slices); the badge sits inside a corner.
        DrawShape(px, size, PlaceholderShape::Tile, st.fill, c, c, size * 0.47f, true);
        if (st.pieceColour)
            DrawShape(px, size, PieceShape(st.pieceColour), PieceColour(st.pieceColour), size * 0.16f,
                      size * 0.16f, size * 0.085f, false);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* row = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        auto* p = reinterpret_cast<Uint32*>(row + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            Rgba q = px[size_t(y * size + x)];
            auto b = [](float v) { return Uint32(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            p[x] = b(q.a) << 24 | b(q.r) << 16 | b(q.g) << 8 | b(q.b);
        }
    }
    if (st.isPiece() && !st.isSpecial() && !st.label.empty()) {
        if (TTF_Font* f = Fonts::Get(int(size * 0.3f), true, false, false)) {
            SDL_Color white{255, 255, 255, 235}, shade{0, 0, 0, 90};
            SDL_Surface* sh = TTF_RenderUTF8_Blended(f, st.label.c_str(), shade);
            SDL_Surface* tx = TTF_RenderUTF8_Blended(f, st.label.c_str(), white);
            if (sh && tx) {
                float yOff = st.shape == PlaceholderShape::Triangle ? size * 0.08f : 0;
                SDL_Rect r{int(c - tx->w / 2.0f), int(c - tx->h / 2.0f + yOff), tx->w, tx->h};
                SDL_Rect rs{r.x + 1, r.y + 2, r.w, r.h};
                SDL_SetSurfaceBlendMode(sh, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceBlendMode(tx, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(sh, nullptr, s, &rs);
                SDL_BlitSurface(tx, nullptr, s, &r);
            }
            if (sh) SDL_FreeSurface(sh);
            if (tx) SDL_FreeSurface(tx);
        }
    }
    return s;
}

}  // namespace engine
