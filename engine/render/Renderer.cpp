/*
 * Draws one frame of the scene's graphics through an SDL_Renderer and can read the result back as
 * a pixel or a PNG. DrawFrame sets the frame number and the scale from screen units to output
 * pixels, then hands each visible item of the draw list to the image, text or generic routine.
 * Those place local rectangles on screen, fetch a cached texture and end in a plain quad, a
 * nine-slice grid or a triangle fan. Screen space has y up and output pixels have y down, so
 * ToPixels and the texture coordinates flip it. The drawing helpers rely on the scale, clip state
 * and frame number that DrawFrame prepares, so they work within a frame.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/render/Fonts.h"
#include "engine/render/Placeholder.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {
constexpr int kPlaceholderSize = 128;
constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The
    // clamp keeps values outside 0 to 1 from wrapping round in the Uint8.
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

// Makes a renderer that draws into a memory surface, so no window is needed. Returns null after
// logging if SDL refuses either part; the surface is freed by hand when the second step fails,
// because no Renderer exists yet to own it.
std::unique_ptr<Renderer> Renderer::CreateSoftware(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("render: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error(std::string("render: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // From here the object owns both handles: `true` makes the destructor destroy the SDL
    // renderer, and a non-null surface is freed there as well.
    return std::make_unique<Renderer>(r, true, s);
}

Renderer::Renderer(SDL_Renderer* sdl, bool owned, SDL_Surface* target)
    : sdl_(sdl), owned_(owned), target_(target) {
    // SDL's default draw mode ignores alpha. Blending is needed for the untextured fills in Blit,
    // which would otherwise overwrite what lies behind a translucent rectangle.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // The order matters: SDL_DestroyRenderer also frees the textures made from it, so destroying
    // them afterwards would touch freed memory. The target surface goes last because a software
    // renderer draws into it. A renderer that is not owned stays alive, but the cached textures
    // made here still have to go.
    for (auto& [k, t] : textures_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    if (owned_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
}

int Renderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}
int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

bool Renderer::isSoftware() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Maps screen units with y up to output pixels with y down. With an output 1280 high and a scale
// of 1, y = 0 lands on 1280 and y = 1280 on 0. The scales and height are those of the last
// DrawFrame.
Vec2 Renderer::ToPixels(Vec2 s) const {
    return {s.x * sx_, float(outH_) - s.y * sy_};
}

// ------------------------------------------------------------ textures

// `neutral`: a tinted image shows its tint on a pale tile rather than on the name's own colour.
Renderer::Tex* Renderer::SpriteTexture(const std::string& name, const std::string& path, bool neutral) {
    // A sprite without a file can be cached twice, in its own colour and in the pale version for
    // tinted images; the suffix keeps the two apart. A sprite with a path uses the bare name in
    // both cases.
    std::string key = neutral && path.empty() ? name + "\x02" : name;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Tex t;
        SDL_Surface* s = nullptr;
        if (!path.empty()) {
            s = IMG_Load(path.c_str());
            // A file that cannot be read falls through to the placeholder below. The result is
            // cached, so the warning comes once per key and not once per frame.
            if (!s) Log::Warning("render: cannot read " + path + ": " + IMG_GetError());
        }
        if (!s) {
            PlaceholderStyle st = PlaceholderFor(name);
            // Tiles alone turn pale. Pieces, specials, blockers and reward pictures keep their
            // colours even when the image is tinted.
            if (neutral && !st.isPiece()) st.fill = {0.97f, 0.97f, 0.97f, 1};
            s = DrawPlaceholder(st, kPlaceholderSize);
            // These flags steer the later drawing: a placeholder tile is stretched in nine slices
            // and may carry a label, while a captioned one is a skeleton picture that DrawGeneric
            // marks with its state.
            t.placeholderTile = !st.isPiece();
            t.captioned = st.isBlocker() && name.rfind("skeleton/", 0) == 0;
            t.label = st.label;
        }
        if (s) {
            t.tex = SDL_CreateTextureFromSurface(sdl_, s);
            t.w = s->w;
            t.h = s->h;
            SDL_FreeSurface(s);
            if (t.tex) {
                SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
            }
        }
        // The entry is stored even when no texture could be made, so a failure is not retried each
        // frame. Callers then pass a null texture on, which draws as a flat coloured shape.
        it = textures_.emplace(key, std::move(t)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

namespace {
// Renders a laid-out block into one surface; colours come from the runs.
SDL_Surface* RenderBlock(const TextBlock& b, float alignX, float px) {
    // At least one pixel each way, so that an empty or zero-width block still gives a usable
    // surface.
    int w = std::max(1, int(std::ceil(b.width)));
    int h = std::max(1, int(std::ceil(b.height)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    // The ascent of the plain font at the base size sets a shared baseline for runs of different
    // sizes. With a base ascent of 32, a run whose font has an ascent of 20 is drawn 12 pixels
    // lower, so that both stand on the same line.
    TTF_Font* lineFont = Fonts::Get(int(std::lround(px)), false, false, false);
    int baseAscent = lineFont ? TTF_FontAscent(lineFont) : int(px * 0.8f);
    float y = 0;
    for (auto& line : b.lines) {
        // alignX is 0, 0.5 or 1 and shares out the line's spare width: a 60 pixel line in a 100
        // pixel block, centred, starts at 20.
        float x0 = (b.width - line.width) * alignX;
        for (auto& p : line.pieces) {
            if (!p.font || p.utf8.empty()) continue;
            const TextRun& run = b.runs[size_t(p.run)];
            SDL_Surface* g = TTF_RenderUTF8_Blended(p.font, p.utf8.c_str(), ToSdl(run.color));
            if (!g) continue;
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_BLEND);
            SDL_Rect r{int(std::lround(x0 + p.x)), int(std::lround(y + baseAscent - TTF_FontAscent(p.font))),
                       g->w, g->h};
            SDL_BlitSurface(g, nullptr, out, &r);
            SDL_FreeSurface(g);
        }
        y += line.height;
    }
    return out;
}
}  // namespace

Renderer::Tex* Renderer::TextTexture(const Text& t, float px, float wrapPx, Color tint,
                                     const std::string& key) {
    // The settings are read only when the key is new. The key must therefore hold whatever changes
    // the picture, or a stale texture comes back.
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        bool bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
        bool italic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
        std::vector<TextRun> runs = t.supportRichText ? ParseRichText(t.text, tint, bold, italic)
                                                      : std::vector<TextRun>{{t.text, tint, bold, italic, 0}};
        TextBlock b = LayoutText(runs, px, float(t.fontSize), wrapPx, t.lineSpacing);
        // Alignments run row by row, three to a row, so the remainder is the column: 0 left, 1
        // centre, 2 right. The row is left to the caller, which places the finished block.
        int a = int(t.alignment) % 3;
        Tex tex;
        if (SDL_Surface* s = RenderBlock(b, a * 0.5f, px)) {
            tex.tex = SDL_CreateTextureFromSurface(sdl_, s);
            tex.w = s->w;
            tex.h = s->h;
            SDL_FreeSurface(s);
            if (tex.tex) SDL_SetTextureBlendMode(tex.tex, SDL_BLENDMODE_BLEND);
        }
        it = texts_.emplace(key, std::move(tex)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void Renderer::Evict() {
    // Text that changes often, such as a counter, leaves a texture behind for each value. Below
    // 512 entries nothing is dropped; from there, entries unused for more than 30 frames go: at
    // frame 100, one last used in 69 is destroyed and one from 70 stays.
    if (texts_.size() < 512) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < frame_ - 30) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// ------------------------------------------------------------ primitives

namespace {
// Pixel corners (bottom-left, top-left, top-right, bottom-right) of an unrotated, unmirrored rectangle.
bool AxisAligned(const Vec2 p[4]) {
    // The points are output pixels with y down, so the bottom edge has the larger y. A mirrored,
    // turned or collapsed rectangle fails the test and takes the triangle path.
    constexpr float e = 0.01f;
    return std::fabs(p[0].x - p[1].x) < e && std::fabs(p[1].y - p[2].y) < e &&
           std::fabs(p[2].x - p[3].x) < e && std::fabs(p[3].y - p[0].y) < e && p[2].x > p[0].x &&
           p[0].y > p[1].y;
}

// Axis-aligned rectangles go through the blitter, which the software renderer does far faster than
// textured triangles.
void Blit(SDL_Renderer* r, SDL_Texture* tex, const Vec2 p[4], Vec2 uvMin, Vec2 uvMax, SDL_Color col) {
    // Edges snap to whole pixels, so that neighbouring slices meet without a seam.
    int x0 = int(std::lround(p[1].x)), x1 = int(std::lround(p[2].x));
    int y0 = int(std::lround(p[1].y)), y1 = int(std::lround(p[0].y));
    // A rectangle whose edges round to the same pixel vanishes here, so very thin shapes may not
    // show at all.
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
        SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(r, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Turns the 0 to 1 texture coordinates into texels: 0.25 to 0.75 of a 128 texel image starts
    // at 32 and is 64 wide.
    SDL_Rect src{int(std::lround(uvMin.x * float(tw))), int(std::lround(uvMin.y * float(th))),
                 int(std::lround((uvMax.x - uvMin.x) * float(tw))),
                 int(std::lround((uvMax.y - uvMin.y) * float(th)))};
    if (src.w <= 0 || src.h <= 0) return;
    // Colour and alpha mods stay on the texture, and cached textures are shared between graphics,
    // so both are set before each copy. Otherwise one item would take on the tint of the last.
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopy(r, tex, &src, &dst);
}
}  // namespace

void Renderer::Quad(SDL_Texture* tex, const Vec2 q[4], const Vec2 uv[4], Color c) {
    SDL_Vertex v[4];
    SDL_Color col = ToSdl(c);
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = ToPixels(q[i]);
    ++drawn_;
    // Blit takes just a minimum and a maximum coordinate, so the texture must also be upright and
    // unmirrored. Corner 1 is the top left and corner 3 the bottom right, which makes them that
    // minimum and maximum.
    if (AxisAligned(px) && uv[1].x < uv[2].x && uv[1].y < uv[0].y && uv[0].x == uv[1].x &&
        uv[1].y == uv[2].y) {
        Blit(sdl_, tex, px, uv[1], uv[3], col);
        return;
    }
    for (int i = 0; i < 4; ++i) v[i] = {{px[i].x, px[i].y}, col, {uv[i].x, uv[i].y}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

// Stretches a tile without distorting its rounded corners. cornerPx is in the same screen units as
// q: with a width of 200 and a corner of 28, the columns split at 0, 0.14, 0.86 and 1.
void Renderer::NineSlice(SDL_Texture* tex, const Vec2 q[4], float cornerPx, Color c) {
    // q: bottom-left, top-left, top-right, bottom-right on screen; build a 4 x 4 grid between them.
    float w = Vec2::Distance(q[0], q[3]), h = Vec2::Distance(q[0], q[1]);
    if (w <= 0 || h <= 0) return;
    // Capping the share at one half keeps the two corners from crossing on a tile narrower than
    // both together; they shrink to meet in the middle instead.
    float fx = std::min(0.5f, cornerPx / w), fy = std::min(0.5f, cornerPx / h);
    const float ts[4] = {0, fx, 1 - fx, 1};
    const float tv[4] = {0, fy, 1 - fy, 1};
    // The texture is cut at a quarter and three quarters whatever the size on screen, so its
    // corner art must fit in the outer quarters.
    const float us[4] = {0, 0.25f, 0.75f, 1};
    SDL_Vertex v[16];
    SDL_Color col = ToSdl(c);
    Vec2 ex = q[3] - q[0], ey = q[1] - q[0];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // Grid points are sums of the two edge vectors, so a turned tile keeps its slices in
            // place. Row 0 is the bottom one while texture rows count from the top, hence 1 -
            // us[j].
            Vec2 p = ToPixels(q[0] + ex * ts[i] + ey * tv[j]);
            v[j * 4 + i] = {{p.x, p.y}, col, {us[i], 1 - us[j]}};
        }
    ++drawn_;
    // Grid points 0, 12, 15 and 3 are the outer corners in the order AxisAligned expects: bottom
    // left, top left, top right, bottom right.
    Vec2 corners[4] = {{v[0].position.x, v[0].position.y},
                       {v[12].position.x, v[12].position.y},
                       {v[15].position.x, v[15].position.y},
                       {v[3].position.x, v[3].position.y}};
    if (AxisAligned(corners)) {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const SDL_Vertex &a = v[j * 4 + i], &b = v[(j + 1) * 4 + i + 1];
                Vec2 cell[4] = {{a.position.x, a.position.y},
                                {a.position.x, b.position.y},
                                {b.position.x, b.position.y},
                                {b.position.x, a.position.y}};
                // Skips slices without area, such as the middle column when the corners already
                // take half the width each.
                if (cell[2].x - cell[0].x < 0.01f || cell[0].y - cell[1].y < 0.01f) continue;
                Blit(sdl_, tex, cell, {a.tex_coord.x, b.tex_coord.y}, {b.tex_coord.x, a.tex_coord.y}, col);
            }
        return;
    }
    int idx[54], n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Two triangles per slice; a + 5 is the diagonally opposite point because a row holds
            // four. Nine slices of six indices fill the 54 places.
            int a = j * 4 + i, b = a + 1, cc = a + 5, d = a + 4;
            for (int k : {a, b, cc, a, cc, d}) idx[n++] = k;
        }
    SDL_RenderGeometry(sdl_, tex, v, 16, idx, n);
}

void Renderer::SetClip(const DrawItem& it) {
    if (!it.clipped) {
        if (clipOn_) SDL_RenderSetClipRect(sdl_, nullptr);
        clipOn_ = false;
        return;
    }
    // The clip's y1 is its top in screen space and becomes the smaller y in pixels, so it pairs
    // with x0 to give the top left corner.
    Vec2 a = ToPixels({it.clip.x0, it.clip.y1}), b = ToPixels({it.clip.x1, it.clip.y0});
    SDL_Rect r{int(std::floor(a.x)), int(std::floor(a.y)), std::max(0, int(std::ceil(b.x - a.x))),
               std::max(0, int(std::ceil(b.y - a.y)))};
    SDL_RenderSetClipRect(sdl_, &r);
    clipOn_ = true;
}

// ------------------------------------------------------------ graphics

namespace {
// Tint of a pressed or switched-off button, as players expect.
Color StateTint(Graphic& g) {
    // The tint applies only if the button names this very graphic as its target; other images on
    // the same object keep their colour. Disabled is tested before pressed, and also halves the
    // alpha.
    if (auto* s = g.GetComponent<Selectable>(); s && s->targetGraphic.Is(&g)) {
        if (!s->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
        if (s->isPressed()) return {0.8f, 0.8f, 0.8f, 1};
    }
    return Color::white();
}

// Screen pixels per local unit along the object's x and y axes.
Vec2 PixelScale(const Transform& t) {
    // Projecting the origin and one unit along each axis measures the scale with all parents and
    // any rotation included. The result is in screen units, so callers multiply by sx_ and sy_ to
    // get output pixels.
    Vec2 o = Camera::WorldToScreenPoint(t.TransformPoint({0, 0, 0}));
    Vec2 x = Camera::WorldToScreenPoint(t.TransformPoint({1, 0, 0}));
    Vec2 y = Camera::WorldToScreenPoint(t.TransformPoint({0, 1, 0}));
    return {Vec2::Distance(o, x), Vec2::Distance(o, y)};
}

// Corner size of a tile on screen: a quarter of its short side, at most 28 reference pixels.
float TileCorner(float w, float h) {
    // On a screen 1280 high, a 200 x 80 tile gets a corner of 20 and a 300 x 200 one is capped at
    // 28. On a screen 640 high the cap is 14.
    return std::min(std::min(w, h) * 0.25f, 28.0f * float(Screen::height()) / 1280.0f);
}

// Points of a radial fill in the unit square (y up): centre, then the swept edge.
std::vector<Vec2> RadialFan(FillMethod m, int origin, bool clockwise, float amount) {
    // Angles are in degrees, anticlockwise from the right. A full circle turns about the middle, a
    // half circle about the middle of one side and a quarter about a corner; the origin picks
    // which one, and the start angle with it.
    Vec2 c{0.5f, 0.5f};
    float start = 0, range = 360;
    if (m == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};
        start = starts[origin & 3];
    } else if (m == FillMethod::Radial180) {
        range = 180;
        static const Vec2 cs[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180, 90, 0, -90};
        c = cs[origin & 3];
        start = starts[origin & 3];
    } else {
        range = 90;
        static const Vec2 cs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90, 0, -90, 180};
        c = cs[origin & 3];
        start = starts[origin & 3];
    }
    float sweep = range * Clamp01(amount);
    // The angles run from a0 up to a1 in either direction. A clockwise fill ends at the start
    // angle and grows downwards from it; an anticlockwise half or quarter begins at the far end of
    // its range. A quarter with origin 0, half full, covers 45 to 90 clockwise and 0 to 45
    // otherwise.
    float a0 = clockwise ? start - sweep : (range == 360 ? start : start - range);
    float a1 = clockwise ? start : a0 + sweep;
    auto edge = [&](float deg) {
        float r = deg * kPi / 180;
        Vec2 d{std::cos(r), std::sin(r)};
        // Follows the ray from the centre to the nearest side of the square by keeping the
        // smallest distance. The small thresholds matter when the centre lies on a side: a sine
        // that should be 0 but comes out slightly negative would give a distance of 0 and pull the
        // point back to the centre.
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        return c + d * t;
    };
    std::vector<float> angles{a0};
    // Corners of the square inside the sweep become points of their own, or the outline would cut
    // straight across them. A full anticlockwise circle starting at -90 adds corners at -45, 45,
    // 135 and 225, making seven points with the centre and both ends.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 d = corner - c;
        if (d.Length() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * 180 / kPi;
        // atan2 answers within -180 to 180, but a sweep can reach from -450 up to 540, so each
        // corner is tried at several whole turns.
        for (float k = -720; k <= 720; k += 360)
            if (a + k > a0 && a + k < a1) angles.push_back(a + k);
    }
    angles.push_back(a1);
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> pts{c};
    for (float a : angles) pts.push_back(edge(a));
    return pts;
}
}  // namespace

void Renderer::DrawImage(const DrawItem& it, Image& img) {
    Transform& t = img.transform();
    Color c = Mul(img.color, StateTint(img));
    c.a *= it.alpha;
    if (c.a <= 0.001f) return;
    Vec2 mn = t.rectMin(), mx = t.rectMax();
    Tex* tex = nullptr;
    // Judged by the image's own colour without the button state, so that pressing a button does
    // not switch it to the pale tile.
    bool tinted = img.color.r < 0.98f || img.color.g < 0.98f || img.color.b < 0.98f;
    if (img.sprite) tex = SpriteTexture(img.sprite->name(), img.sprite->path(), tinted);
    SDL_Texture* st = tex ? tex->tex : nullptr;
    if (img.preserveAspect && tex && tex->w > 0 && tex->h > 0) {
        float w = mx.x - mn.x, h = mx.y - mn.y, ar = float(tex->w) / float(tex->h);
        // Shrinks the longer side and centres the picture: a square image in a 200 x 100 rectangle
        // becomes 100 wide and moves in by 50.
        if (w / std::max(h, 1e-6f) > ar) {
            float nw = h * ar;
            mn.x += (w - nw) * 0.5f;
            mx.x = mn.x + nw;
        } else {
            float nh = w / ar;
            mn.y += (h - nh) * 0.5f;
            mx.y = mn.y + nh;
        }
    }
    if (img.type == ImageType::Filled) {
        float f = Clamp01(img.fillAmount);
        if (f <= 0) return;
        if (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical) {
            // a and b are the filled part of the unit square. Origin 1 fills from the right or top
            // by moving the lower bound: at 0.3, a.x becomes 0.7 and b.x stays 1.
            Vec2 a{0, 0}, b{1, 1};
            bool hor = img.fillMethod == FillMethod::Horizontal;
            if (hor)
                (img.fillOrigin == 1 ? a.x : b.x) = img.fillOrigin == 1 ? 1 - f : f;
            else
                (img.fillOrigin == 1 ? a.y : b.y) = img.fillOrigin == 1 ? 1 - f : f;
            Vec2 lmn{Lerp(mn.x, mx.x, a.x), Lerp(mn.y, mx.y, a.y)},
                lmx{Lerp(mn.x, mx.x, b.x), Lerp(mn.y, mx.y, b.y)};
            Vec2 q[4];
            ScreenQuad(t, lmn, lmx, q);
            if (tex && tex->placeholderTile) {
                // A bar: the filled part is a shorter rounded tile.
                Vec2 full[4];
                // The corner size comes from the whole bar, so the rounding does not shrink along
                // with the fill until the filled part is narrower than two corners.
                ScreenQuad(t, mn, mx, full);
                float w = Vec2::Distance(full[0], full[3]), h = Vec2::Distance(full[0], full[1]);
                NineSlice(st, q, TileCorner(w, h), c);
                return;
            }
            // The texture is cropped by the same fractions as the rectangle, so the picture is
            // uncovered and not squeezed.
            Vec2 uv[4] = {{a.x, 1 - a.y}, {a.x, 1 - b.y}, {b.x, 1 - b.y}, {b.x, 1 - a.y}};
            Quad(st, q, uv, c);
            return;
        }
        auto pts = RadialFan(img.fillMethod, img.fillOrigin, img.fillClockwise, f);
        std::vector<SDL_Vertex> v;
        SDL_Color col = ToSdl(c);
        for (Vec2 p : pts) {
            Vec2 local{Lerp(mn.x, mx.x, p.x), Lerp(mn.y, mx.y, p.y)};
            Vec2 s = ToPixels(Camera::WorldToScreenPoint(t.TransformPoint({local.x, local.y, 0})));
            v.push_back({{s.x, s.y}, col, {p.x, 1 - p.y}});
        }
        std::vector<int> idx;
        // Triangles fan out from point 0, the centre: the seven points of a full circle give five
        // triangles.
        for (int i = 1; i + 1 < int(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        SDL_RenderGeometry(sdl_, st, v.data(), int(v.size()), idx.data(), int(idx.size()));
        ++drawn_;
        return;
    }
    Vec2 q[4];
    ScreenQuad(t, mn, mx, q);
    if (tex && tex->placeholderTile) {
        float w = Vec2::Distance(q[0], q[3]), h = Vec2::Distance(q[0], q[1]);
        NineSlice(st, q, TileCorner(w, h), c);
        // Only a tile with nothing on it names itself: a button's own text or a panel's content says
        // more.
        if (img.gameObject()->childCount() == 0 && std::min(w, h) * sy_ >= 14) {
            PlaceholderStyle ps = PlaceholderFor(img.sprite->name());
            // A tinted tile shows the image's colour on a pale base, so its label is a dark shade
            // of that colour; otherwise it is a dark shade of the placeholder's own fill.
            Color base = tinted ? Color{c.r, c.g, c.b, 1} : ps.fill;
            DrawLabel(it, img, tex->label, mn, mx, {base.r * 0.32f, base.g * 0.32f, base.b * 0.32f, c.a});
        }
        return;
    }
    static const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(st, q, uv, c);
}

void Renderer::DrawLabel(const DrawItem&, Graphic& g, const std::string& label, Vec2 mn, Vec2 mx,
                         Color color) {
    Transform& t = g.transform();
    Vec2 ps = PixelScale(t);
    float wPx = (mx.x - mn.x) * ps.x * sx_, hPx = (mx.y - mn.y) * ps.y * sy_;
    // The smallest of three limits wins: 30% of the height, a width guess of 0.7 em per letter,
    // and 40 reference pixels. A five-letter label on a 200 x 100 pixel tile gets min(30, 48.6,
    // 40) = 30 on a 1280 high screen at scale 1. Counting at least two letters also avoids
    // dividing by zero.
    float px = std::min({hPx * 0.3f, wPx * 0.85f / (0.7f * float(std::max<size_t>(label.size(), 2))),
                         40.0f * sy_ * float(Screen::height()) / 1280.0f});
    if (px < 6) return;
    px = std::floor(px);
    Text fake;
    fake.text = label;
    fake.fontSize = int(px);
    fake.fontStyle = FontStyle::Bold;
    fake.supportRichText = false;
    fake.alignment = TextAnchor::MiddleCenter;
    Color opaque{color.r, color.g, color.b, 1};
    // The leading mark keeps labels apart from the keys of DrawText, which begin with the text.
    // The colour is opaque here and alpha is applied when drawing, so a fading label reuses one
    // texture.
    std::string key = "\x01" + label + "|" + std::to_string(int(px)) + "|" + std::to_string(ToSdl(opaque).r) +
                      "," + std::to_string(ToSdl(opaque).g) + "," + std::to_string(ToSdl(opaque).b);
    Tex* tex = TextTexture(fake, px, -1, opaque, key);
    if (!tex || !tex->tex) return;
    // The size above was a guess from the letter count, so the real width is checked: a 200 pixel
    // texture in 180 pixels of room is scaled by 162 / 200 = 0.81. It is not enlarged.
    float fit = std::min(1.0f, wPx * 0.9f / float(std::max(tex->w, 1)));
    float bw = fit * tex->w / (ps.x * sx_), bh = fit * tex->h / (ps.y * sy_);
    Vec2 c{(mn.x + mx.x) / 2, (mn.y + mx.y) / 2};
    Vec2 q[4];
    ScreenQuad(t, {c.x - bw / 2, c.y - bh / 2}, {c.x + bw / 2, c.y + bh / 2}, q);
    static const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(tex->tex, q, uv, {1, 1, 1, color.a});
}

void Renderer::DrawText(const DrawItem& it, Text& t) {
    if (t.text.empty()) return;
    float alpha = t.color.a * it.alpha;
    if (alpha <= 0.001f) return;
    Transform& tr = t.transform();
    Vec2 ps = PixelScale(tr);
    float kx = ps.x * sx_, ky = ps.y * sy_;
    // An object scaled to almost nothing along one axis is skipped, because the sizes below are
    // divided by these factors.
    if (kx <= 1e-4f || ky <= 1e-4f) return;
    // Text is rendered at its final pixel size so that it stays sharp: size 24 at a scale of 1.5
    // gives a 36 pixel font.
    float px = std::round(float(t.fontSize) * ky);
    if (px < 3) return;
    Vec2 mn = tr.rectMin(), mx = tr.rectMax();
    float wrapPx = t.horizontalOverflow == HorizontalWrapMode::Wrap ? (mx.x - mn.x) * kx : -1;
    Color tint{t.color.r, t.color.g, t.color.b, 1};
    SDL_Color tc = ToSdl(tint);
    // Lists the settings that shape the picture; a new one that affects layout or colour must be
    // added here too. Alpha is left out on purpose, since it is applied when drawing and would
    // make a texture for each step of a fade.
    std::string key = t.text;
    key += '\x1f';
    key += std::to_string(int(px)) + "|" + std::to_string(int(wrapPx)) + "|" +
           std::to_string(int(t.alignment)) + "|" + std::to_string(int(t.fontStyle)) + "|" +
           std::to_string(tc.r) + "," + std::to_string(tc.g) + "," + std::to_string(tc.b) + "|" +
           (t.supportRichText ? "r" : "p") + std::to_string(int(t.lineSpacing * 100));
    Tex* tex = TextTexture(t, px, wrapPx, tint, key);
    if (!tex || !tex->tex) return;
    float bw = tex->w / kx, bh = tex->h / ky;
    int a = int(t.alignment);
    // Alignment 7 is column 1 of row 2, so 0.5 across and 1 down: bottom centre.
    float ax = float(a % 3) * 0.5f, ay = float(a / 3) * 0.5f;  // ay from the top
    // Text larger than its rectangle makes the spare space negative and overflows by its
    // alignment: 140 wide in 100, centred, starts 20 to the left of the edge.
    float x0 = mn.x + ((mx.x - mn.x) - bw) * ax;
    float top = mx.y - ((mx.y - mn.y) - bh) * ay;
    Vec2 q[4];
    ScreenQuad(tr, {x0, top - bh}, {x0 + bw, top}, q);
    static const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Quad(tex->tex, q, uv, {1, 1, 1, alpha});
}

void Renderer::DrawGeneric(const DrawItem& it, Graphic& g) {
    std::string name = g.placeholderName();
    Transform& t = g.transform();
    Color c = g.color;
    c.a *= it.alpha;
    if (c.a <= 0.001f) return;
    Vec2 mn = t.rectMin(), mx = t.rectMax();
    if (!name.empty()) {
        Tex* tex = SpriteTexture(name, {});
        Vec2 q[4];
        ScreenQuad(t, mn, mx, q);
        static const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        if (tex->placeholderTile)
            NineSlice(tex->tex, q, TileCorner(Vec2::Distance(q[0], q[3]), Vec2::Distance(q[0], q[1])), c);
        else
            Quad(tex->tex, q, uv, c);
        // A drawn picture needs no name on it.
        std::string cap = tex->placeholderTile ? g.caption() : std::string();
        if (!cap.empty()) {
            PlaceholderStyle ps = PlaceholderFor(name);
            DrawLabel(it, g, cap, mn, mx, {ps.fill.r * 0.3f, ps.fill.g * 0.3f, ps.fill.b * 0.3f, c.a});
        } else if (tex->captioned) {
            // The state a skeleton shows (its colour, open or closed) is in its animation's name.
            std::string anim = g.caption();
            // The state is the part of the caption after the first line break, drawn across the
            // bottom 30% of the picture. A caption without a break adds nothing.
            size_t line = anim.find('\n');
            if (line != std::string::npos)
                DrawLabel(it, g, anim.substr(line + 1), mn, {mx.x, mn.y + (mx.y - mn.y) * 0.3f},
                          {0.12f, 0.12f, 0.16f, c.a});
        }
    }
    int n = g.sparkleCount();
    if (n > 0) {
        Tex* dot = SpriteTexture("fx/sparkle", {});
        float w = mx.x - mn.x, h = mx.y - mn.y, s = std::max(4.0f, std::min(w, h) * 0.14f);
        // With no engine running the time is 0, so the sparkles stand still.
        double time = Engine::CurrentOrNull() ? Engine::Current().time().time : 0;
        for (int i = 0; i < n; ++i) {
            // A fixed scatter that twinkles with the game clock (read, never written).
            float fx = std::fmod(0.37f * float(i) * 1.618f + 0.13f, 1.0f);
            float fy = std::fmod(0.71f * float(i) * 2.414f + 0.29f, 1.0f);
            // Runs between 0.1 and 1 and scales both size and alpha. The offset of 1.7 per sparkle
            // keeps them from pulsing together.
            float tw = 0.55f + 0.45f * std::sin(float(time) * 6 + float(i) * 1.7f);
            Vec2 p{mn.x + fx * w, mn.y + fy * h};
            Vec2 q[4];
            ScreenQuad(t, {p.x - s * tw / 2, p.y - s * tw / 2}, {p.x + s * tw / 2, p.y + s * tw / 2}, q);
            static const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            Quad(dot->tex, q, uv, {c.r, c.g, c.b, c.a * tw});
        }
    }
}

void Renderer::DrawFrame() {
    // Counted up before anything is drawn, because the caches stamp their entries with this number
    // and Evict compares against it.
    ++frame_;
    drawn_ = 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    outH_ = h;
    // Worked out afresh for each frame, so a change in the output or screen size takes effect at
    // once. The frame is not presented here; that is left to the caller.
    sx_ = float(w) / float(Screen::width());
    sy_ = float(h) / float(Screen::height());
    if (clipOn_) SDL_RenderSetClipRect(sdl_, nullptr);
    clipOn_ = false;
    SDL_Color cc = ToSdl(clearColor);
    SDL_SetRenderDrawColor(sdl_, cc.r, cc.g, cc.b, cc.a);
    SDL_RenderClear(sdl_);
    if (!Engine::CurrentOrNull()) return;
    for (const DrawItem& it : CollectDrawList()) {
        if (!it.visible || it.alpha <= 0.001f) continue;
        Graphic* g = it.graphic;
        if (it.clipped && it.clip.Empty()) continue;
        SetClip(it);
        if (auto* img = dynamic_cast<Image*>(g))
            DrawImage(it, *img);
        else if (auto* txt = dynamic_cast<Text*>(g))
            DrawText(it, *txt);
        else
            DrawGeneric(it, *g);
    }
    if (clipOn_) SDL_RenderSetClipRect(sdl_, nullptr);
    clipOn_ = false;
    // Runs after the last draw, because it destroys textures that the drawing routines may have
    // been holding pointers to.
    Evict();
}

// ------------------------------------------------------------ reading back

Color Renderer::PixelAt(int x, int y) const {
    int h = height();
    // Takes a point in screen units with y up and works out its own scale, so it does not depend
    // on a frame having been drawn. On a 1280 high output at scale 1, y = 0 reads row 1279.
    float sx = float(width()) / float(Screen::width()), sy = float(h) / float(Screen::height());
    SDL_Rect r{int(float(x) * sx), h - 1 - int(float(y) * sy), 1, 1};
    Uint32 p = 0;
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::clear();
    return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f,
            ((p >> 24) & 255) / 255.0f};
}

bool Renderer::SavePng(const std::string& path) const {
    int w = width(), h = height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        // A frame is opaque; the software surface may carry zero alpha where nothing blended.
        auto* row = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped in bytes by the pitch, which may be larger than four times the
            // width.
            auto* p = reinterpret_cast<Uint32*>(row + y * s->pitch);
            for (int x = 0; x < w; ++x) p[x] |= 0xff000000u;
        }
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Log::Error("render: cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
