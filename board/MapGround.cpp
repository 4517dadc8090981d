/*
 * Draws a layer's outline as a grid of corner tiles, one per corner, so w x h cells take (w + 1) x
 * (h + 1) tiles. A tile's code goes through board::LookOf, which gives the sprite, the mirroring
 * and the turn, and Draw builds that sprite from coloured quadrants and rims. setData throws the
 * old tiles away and builds new ones, while setGrassData keeps its tiles in m_grassList and
 * redraws them in place. ResetGroundData and changeData touch GroundDataList alone; the picture
 * follows when setGrassData is called with it.
 */
#include "board/MapGround.h"

#include <algorithm>

using engine::GameObject;

namespace {
// Quadrant centres of a corner tile: top-left, top-right, bottom-left, bottom-right. Each overlaps its
// neighbours by a unit, so no seam shows between them.
constexpr float kQuadSize = 42;
// Bit 0 of the index means right and bit 1 means bottom. Draw finds neighbours by flipping these
// bits, so the order must stay.
constexpr float kQuad[4][2] = {{-20.5f, 20.5f}, {20.5f, 20.5f}, {-20.5f, -20.5f}, {20.5f, -20.5f}};

engine::Image* Rect(GameObject* parent, const char* name) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* img = go->AddComponent<engine::Image>();
    img->raycastTarget = false;
    return img;
}
}  // namespace

void Ground::Init() {
    transform().SetLocalEulerAngles({0, 0, 0});
    transform().SetLocalScale({1, 1, 1});
    board::TileLook look = board::LookOf(type);
    // Draw lays the children out in the tile's own space, so the scale and turn set below mirror
    // and rotate the whole picture.
    Draw(look.sprite);
    transform().SetLocalScale({look.scaleX, look.scaleY, 1});
    transform().SetLocalEulerAngles({0, 0, look.rotationZ});
}

void Ground::Draw(int sprite) {
    shownSprite_ = sprite;
    GameObject* go = gameObject();
    // The children are made once and reused by later calls: 0-3 are the quadrants, 4-11 the rims.
    if (go->childCount() == 0) {
        for (int k = 0; k < 4; ++k) Rect(go, "cell");
        for (int k = 0; k < 8; ++k) Rect(go, "rim");
    }
    // A sprite number outside 0-9 shows the nearest valid picture, while shownSprite_ keeps the
    // number as given.
    std::array<int, 4> q = groundSps[size_t(std::clamp(sprite, 0, 9))];
    for (int k = 0; k < 4; ++k) {
        GameObject* cell = go->GetChild(k);
        cell->SetActive(q[size_t(k)] != 0);
        cell->transform.SetSizeDelta({kQuadSize, kQuadSize});
        cell->transform.SetLocalPosition({kQuad[k][0], kQuad[k][1], 0});
        cell->GetComponent<engine::Image>()->color = q[size_t(k)] == 1 ? lightColour : darkColour;
    }
    // A rim along each side of a ground cell that borders a cell without ground, reaching half its
    // width past the corner so that outer corners close.
    int rim = 0;
    const float half = rimWidth / 2;
    for (int k = 0; k < 4; ++k) {
        if (!q[size_t(k)]) continue;
        // For the top-left quadrant, k = 0, across is 1 (top-right) and above is 2 (bottom-left).
        int across = k ^ 1, above = k ^ 2;  // the neighbour across the vertical and the horizontal line
        float sx = kQuad[k][0] > 0 ? 1 : -1, sy = kQuad[k][1] > 0 ? 1 : -1;
        if (!q[size_t(across)]) {
            GameObject* s = go->GetChild(4 + rim++);
            s->SetActive(true);
            s->transform.SetSizeDelta({rimWidth, kQuadSize + half});
            // With a rim width of 6 the strip is 45 long and centred at 19.5, so it runs from 3
            // units past the corner to 42.
            s->transform.SetLocalPosition({0, sy * (kQuadSize - half) / 2, 0});
        }
        if (!q[size_t(above)]) {
            GameObject* s = go->GetChild(4 + rim++);
            s->SetActive(true);
            s->transform.SetSizeDelta({kQuadSize + half, rimWidth});
            s->transform.SetLocalPosition({sx * (kQuadSize - half) / 2, 0, 0});
        }
    }
    // A redraw may need fewer rims than the last picture, so the rest are hidden.
    for (int k = rim; k < 8; ++k) go->GetChild(4 + k)->SetActive(false);
    for (int k = 0; k < rim; ++k) go->GetChild(4 + k)->GetComponent<engine::Image>()->color = rimColour;
}

void MapGround::SizeLayer(int w, int h) {
    m_colNum = h;
    m_rowNum = w;
    transform().SetSizeDelta({float(CeilWidth * (w + 1)), float(CeilWidth * (h + 1))});
}

Ground* MapGround::MakeTile(int code, int j, int i, int w, int h) {
    GameObject* go = m_ground ? m_ground(gameObject()) : nullptr;
    if (!go) return nullptr;
    // With w = 8, corners j = 0 and j = 8 land at x = -320 and 320; i = 0 is the top row.
    go->transform.SetLocalPosition({(float(j) - float(w) * 0.5f) * float(CeilWidth),
                                    (float(h) * 0.5f - float(i)) * float(CeilWidth), 0});
    Ground* g = go->GetComponent<Ground>();
    if (g) {
        g->lightColour = lightColour;
        g->darkColour = darkColour;
        g->rimColour = rimColour;
        // The colours and the type must be in place before Init, which draws from them.
        g->type = code;
        g->Init();
    }
    return g;
}

void MapGround::setData(int w, int h, const std::vector<std::vector<int>>& list) {
    // Destroyed children can linger in the child list, so they are hidden at once; Tiles() skips
    // them too.
    for (int k = gameObject()->childCount() - 1; k >= 0; --k) {
        GameObject* child = gameObject()->GetChild(k);
        child->SetActive(false);
        engine::Destroy(child);
    }
    SizeLayer(w, h);
    for (int i = 0; i <= h; ++i)
        for (int j = 0; j <= w; ++j) {
            // A corner missing from a short or ragged list gets code 8, the default of a new
            // Ground.
            int code = size_t(j) < list.size() && size_t(i) < list[size_t(j)].size()
                           ? list[size_t(j)][size_t(i)]
                           : 8;
            MakeTile(code, j, i, w, h);
        }
}

void MapGround::InitGrassData(int w, int h) {
    // Later calls do nothing, even with another size. The tiles themselves are made by the first
    // setGrassData.
    if (isInit) return;
    isInit = true;
    SizeLayer(w, h);
    GroundDataList.assign(size_t(w + 1), std::vector<int>(size_t(h + 1), 8));
    m_grassList.assign(size_t(w + 1), std::vector<engine::Ref<Ground>>(size_t(h + 1)));
}

void MapGround::JihuoBorad(int width, int height, const board::Layer<bool>& BoradData) {
    GroundDataList = board::OutlineOf(width, height, BoradData);
    setGrassData(width, height, GroundDataList);
}

void MapGround::ResetGroundData(int width, int height) {
    GroundDataList = board::CoveredCorners(width, height);
}

void MapGround::changeData(int r, int c, int index) {
    if (r < 0 || size_t(r) >= GroundDataList.size() || c < 0 || size_t(c) >= GroundDataList[size_t(r)].size())
        return;
    // The new code is worked out from the old one, so carvings add up over several calls.
    GroundDataList[size_t(r)][size_t(c)] = board::CarvedCorner(GroundDataList[size_t(r)][size_t(c)], index);
}

void MapGround::setGrassData(int w, int h, const std::vector<std::vector<int>>& list) {
    if (m_grassList.size() < size_t(w + 1)) m_grassList.resize(size_t(w + 1));
    for (int i = 0; i <= h; ++i)
        for (int j = 0; j <= w; ++j) {
            auto& column = m_grassList[size_t(j)];
            if (column.size() < size_t(h + 1)) column.resize(size_t(h + 1));
            // Unlike setData, this reads the list unchecked: it must hold w + 1 columns of h + 1
            // codes.
            int code = list[size_t(j)][size_t(i)];
            if (Ground* g = column[size_t(i)].Get()) {
                g->type = code;
                g->Init();
            } else {
                column[size_t(i)] = MakeTile(code, j, i, w, h);
            }
        }
}

std::vector<Ground*> MapGround::Tiles() const {
    std::vector<Ground*> out;
    for (auto& child : gameObject()->children())
        if (!child->IsDestroying())
            if (auto* g = child->GetComponent<Ground>()) out.push_back(g);
    return out;
}
