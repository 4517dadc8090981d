#pragma once
// Outline layers drawn out of corner tiles: the board's shape from the level file, and the jam and
// spreading-grass areas from a set of cells.
#include <array>
#include <vector>

#include "board/BoardModel.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Graphic.h"

// One corner tile: shows sprite `type` % 10 of its layer's sprite list, mirrored and turned by
// `type` / 10.
class Ground : public engine::Component {
public:
    int type = 8;
    // The tile pictures 0-9: which of the four cells around the corner are ground and in which shade.
    std::array<std::array<int, 4>, 10> groundSps{};
    // Colours of the light and dark ground and of the rim.
    engine::Color lightColour{0.93f, 0.89f, 0.98f, 1}, darkColour{0.84f, 0.78f, 0.93f, 1},
        rimColour{0.42f, 0.33f, 0.58f, 1};
    float rimWidth = 6;

    void Init();
    void Start() override { Init(); }
    int shownSprite() const { return shownSprite_; }

private:
    void Draw(int sprite);
    int shownSprite_ = -1;
};

class MapGround : public engine::Component {
public:
    int CeilWidth = 80;
    int m_colNum = 0, m_rowNum = 0;
    engine::TemplateBuilder m_ground;
    std::vector<std::vector<int>> GroundDataList;
    std::vector<std::vector<engine::Ref<Ground>>> m_grassList;
    bool isInit = false;
    // The layer's ground and rim colours, handed to its tiles.
    engine::Color lightColour{0.93f, 0.89f, 0.98f, 1}, darkColour{0.84f, 0.78f, 0.93f, 1},
        rimColour{0.42f, 0.33f, 0.58f, 1};

    // Draws the layer from ready corner codes, list[j][i] for corner j from the left, i from the top.
    void setData(int w, int h, const std::vector<std::vector<int>>& list);
    void InitGrassData(int w, int h);
    // Draws the outline of the cells marked true ([r][c], c from the bottom).
    void JihuoBorad(int width, int height, const board::Layer<bool>& BoradData);
    void ResetGroundData(int width, int height);
    void changeData(int r, int c, int index);
    void setGrassData(int w, int h, const std::vector<std::vector<int>>& list);

    // The tiles in creation order (rows from the top).
    std::vector<Ground*> Tiles() const;

private:
    Ground* MakeTile(int code, int j, int i, int w, int h);
    void SizeLayer(int w, int h);
};
