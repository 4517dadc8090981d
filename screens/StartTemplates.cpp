// The level start screen, its win-streak and free-pieces widgets, and the stand-ins it opens, drawn
// with placeholder art in the style of the level-end dialogs.
#include <string>

#include "core/BaseUI.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "platform/VideoButton.h"
#include "screens/DoreenGiftLayer.h"
#include "screens/FreeBringBooster.h"
#include "screens/LoseLayer.h"
#include "screens/ScreenLook.h"
#include "screens/StartLayer.h"
#include "screens/StartPaths.h"

using namespace engine;
using namespace ui_build;
using namespace screen_look;

namespace {

// Puts the VideoButton component on the same object as the tappable button and returns the
// component, not the object, since the screens keep a VideoButton pointer. Callers start the text
// with spaces to leave room for the play picture at the left.
VideoButton* VideoIn(GameObject* parent, const std::string& text, Vec2 pos, Vec2 size, const char* entry) {
    Button* b = RoundButton("videoBtn", parent, text, pos, size, kBlue, 36);
    // The picture's centre stands 40 units in from the button's left edge: for a width of 260 that
    // is x = -130 + 40 = -90, so the icon follows if the button is resized.
    Picture("play", b->gameObject(), "ui/Play", {-size.x / 2 + 40, 0}, {50, 50})->color = kCream;
    auto* vb = b->gameObject()->AddComponent<VideoButton>();
    vb->play_entry = entry;
    return vb;
}

// One start booster: background, icon, count badge and the unlimited-time banner.
GameObject* BoosterButton(GameObject* row, int i, float x) {
    // Object and art names count from 1 while the index counts from 0, so index 0 gives "tool1"
    // and "Reward/tool1". The badge, count and banner are nested under this picture and only the
    // outer object is returned, so their names and nesting are the only way back to them.
    Image* back = Picture("tool" + std::to_string(i + 1), row, "ui/start_tool", {x, 0}, {150, 150});
    // The picture is the surface that takes the taps for the Button added to the same object on
    // the next line.
    back->raycastTarget = true;
    back->gameObject()->AddComponent<Button>();
    Picture("icon", back->gameObject(), "Reward/tool" + std::to_string(i + 1), {0, 5}, {110, 110});
    Image* dot = Picture("dot", back->gameObject(), "ui/start_badge", {52, -52}, {58, 58});
    // The count is a child of the badge, so it moves and hides together with it.
    Label("num", dot->gameObject(), "0", {0, 0}, {56, 50}, 30, kCream, FontStyle::Bold);
    Image* band = Picture("limitBg", back->gameObject(), kFrame, {0, -58}, {140, 40});
    band->color = kBlue;
    Label("Text", band->gameObject(), "00:00", {0, 0}, {136, 38}, 26, kCream, FontStyle::Bold);
    // The banner starts hidden so that a booster without unlimited time does not show its
    // placeholder 00:00.
    band->gameObject()->SetActive(false);
    return back->gameObject();
}

// The panel takes the same centre as the goals box, {0, 190}, and nearly the same size, so only
// one of the two can be shown at a time. The start screen drops the returned object; the panel
// stays reachable as a child of the body.
GameObject* BuildDorrenGiftStart(GameObject* body) {
    Image* panel = Picture("DoreenGift", body, kFrame, {0, 190}, {560, 220});
    panel->color = {0.98f, 0.86f, 0.88f, 1};
    Label("title", panel->gameObject(), "Win streak", {0, 80}, {400, 50}, 34, kPlum, FontStyle::Bold);
    Image* box = Picture("box", panel->gameObject(), "Reward/box_1_small", {-170, -20}, {130, 130});
    box->raycastTarget = true;
    auto* boxBtn = box->gameObject()->AddComponent<Button>();
    Image* bar = Picture("jingdu", panel->gameObject(), "UI/dorrengift/jingdu_0", {70, -20}, {300, 50});
    bar->color = {1, 0.75f, 0.8f, 1};
    Button* info = RoundButton("infoBtn", panel->gameObject(), "?", {240, 70}, {56, 56}, kBlue, 32);
    auto* gift = panel->gameObject()->AddComponent<DorrenGiftStart>();
    gift->m_boxBtn = boxBtn;
    gift->m_infoBtn = info;
    gift->m_jingduImage = bar;
    // Four stages, 0 to 3, with both lists filled in step so that one index picks the box and its
    // bar. The names are offset by one: stage 0 is box_1 with jingdu_0, the pictures already set
    // above, and stage 3 is box_4 with jingdu_3.
    for (int k = 0; k <= 3; ++k) {
        gift->m_boxSps.push_back("Reward/box_" + std::to_string(k + 1) + "_small");
        gift->m_jingduSps.push_back("UI/dorrengift/jingdu_" + std::to_string(k));
    }
    return panel->gameObject();
}

// Builds the widgets first and adds the StartLayer component last, then hands it pointers to them.
// The fields are set only after AddComponent returns, so nothing that runs inside AddComponent may
// count on them.
GameObject* BuildStartLayer(GameObject* parent) {
    GameObject* root = Backdrop("StartLayer", parent);
    GameObject* body = Body(root, {640, 960});
    Picture("back", body, "ui/start_bg", {0, -20}, {600, 880});
    Text* title = Ribbon(body, "Level 1", 440, "title");

    Image* targets = Picture("targets", body, kFrame, {0, 190}, {560, 240});
    targets->color = kInner;
    Label("label", targets->gameObject(), "Goals", {0, 90}, {300, 46}, 34, kPlum, FontStyle::Bold);
    GameObject* grid = Node("grid", targets->gameObject(), {0, 0}, {540, 140});
    // The grid places the goal icons, so the {0, 0} given to each one below is only a starting
    // value. One centred row of four cells 110 wide needs 440 of the 540 units before any spacing.
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {110, 130};
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    layout->constraintCount = 1;
    std::vector<Image*> boxes;
    std::vector<Text*> counts;
    // Icons and counts are pushed in the same pass, so m_targetBox[k] and m_targetText[k] belong
    // to the same goal. There are four slots, holding placeholder art and "0" until the screen
    // fills them.
    for (int k = 0; k < 4; ++k) {
        Image* icon = Picture("target", grid, "target/1", {0, 0}, {110, 110});
        counts.push_back(
            Label("num", icon->gameObject(), "0", {0, -72}, {110, 36}, 30, kPlum, FontStyle::Bold));
        boxes.push_back(icon);
    }
    targets->gameObject()->SetActive(false);  // the streak panel stands here until the screen decides
    BuildDorrenGiftStart(body);

    Label("boostersLabel", body, "Start with boosters", {0, 30}, {520, 46}, 32, kPlum, FontStyle::Bold);
    GameObject* tools = Node("tools", body, {0, -90}, {560, 160});
    std::array<GameObject*, 3> buttons{};
    // The centres fall at x = -180, 0 and 180; with buttons 150 wide this leaves gaps of 30. The
    // array index is the booster index used by the screen's per-booster arrays, so the order must
    // stay.
    for (int i = 0; i < 3; ++i) buttons[size_t(i)] = BoosterButton(tools, i, -180.0f + 180.0f * i);

    // The wide row and the pair below share one height and overlap: this one spans x -200 to 200,
    // the pair -280 to -10 and 10 to 280. Show either this row or the other two, which is why the
    // pair starts hidden.
    GameObject* row1 = Node("playRow", body, {0, -280}, {400, 120});
    Button* play = RoundButton("playBtn", row1, "Play", {0, 0}, {380, 116}, kGreen, 52);
    GameObject* row2 = Node("playRow2", body, {-145, -280}, {270, 120});
    Button* play2 = RoundButton("playBtn2", row2, "Play", {0, 0}, {260, 116}, kGreen, 48);
    GameObject* row3 = Node("videoRow", body, {145, -280}, {270, 120});
    VideoButton* video = VideoIn(row3, "    Free", {0, 0}, {260, 116}, "bringBoosts");
    row2->SetActive(false);
    row3->SetActive(false);
    Button* close = RoundButton("closeBtn", body, "X", {290, 440}, {80, 80}, kRed, 40);

    auto* start = root->AddComponent<StartLayer>();
    start->closeBtn = close;
    start->playBtn = play;
    start->lvTxt = title;
    start->m_targetBox = boxes;
    start->m_targetText = counts;
    start->toolBgs = buttons;
    // The order is fixed by the screen's indices. The first entry here and in addSp is the art
    // BoosterButton already draws, so a fresh button looks unselected with a count badge.
    start->toolBgSp = {"ui/start_tool", "ui/start_tool_on"};
    start->addSp = {"ui/start_badge", "ui/start_tick", "ui/start_plus", "Reward/unlimit"};
    start->toolLockSp = {"ui/start_lock"};
    start->coinBgSpr = "ui/start_bg_coin";
    start->playBtn2 = play2;
    start->videoBtn = video;
    return root;
}

// The root and its button have the size of the screens' video row, with the same text and entry,
// so the widget can stand in that row's place.
GameObject* BuildFreeBringBooster(GameObject* parent) {
    GameObject* root = Node("FreeBringBooster3", parent, {0, 0}, {270, 120});
    VideoButton* video = VideoIn(root, "    Free", {0, 0}, {260, 116}, "bringBoosts");
    // The meter's x offset cancels the video row's x of 145: with the root standing at that row's
    // centre, the meter comes out at x = 0, centred under both buttons.
    GameObject* meter = Node("meter", root, {-145, -130}, {540, 110});
    Image* icon = Picture("rewardIcon", meter, "element/rocket_row", {-200, 0}, {90, 90});
    GameObject* marks = Node("jingduBg", meter, {0, 10}, {240, 40});
    // The marks are handed over only through their parent, jingduBg, so their child order, left to
    // right, is the stage order. Centres at -80, 0 and 80 with a width of 70 leave gaps of 10.
    for (int k = 0; k < 3; ++k) {
        Picture("mark" + std::to_string(k), marks, "ui/start_tool_on", {-80.0f + 80.0f * k, 0}, {70, 26});
    }
    Text* stage = Label("jingduText", meter, "1/3", {0, -30}, {200, 40}, 30, kPlum, FontStyle::Bold);
    Button* info = RoundButton("infoBtn", meter, "?", {200, 0}, {60, 60}, kBlue, 34);
    auto* f = root->AddComponent<FreeBringBooster>();
    f->rewardIcon = icon;
    // One sprite per stage, in the order the guide's lines tell the player: rocket, bomb, colour
    // ball. The first is also the icon's starting picture.
    f->rewardSprites = {"element/rocket_row", "element/bomb", "element/color_ball"};
    f->videoBtn = video;
    f->jingduBg = marks;
    f->jingduText = stage;
    f->infoBtn = info;
    return root;
}

GameObject* BuildFreeBringGuide(GameObject* parent) {
    GameObject* root = Stretch("FreeBringGuide", parent);
    // A fully transparent image over the whole stretched root still takes taps, so a tap anywhere
    // lands on the guide and not on the screen beneath it.
    auto* catcher = root->AddComponent<Image>();
    catcher->color = {0, 0, 0, 0};
    catcher->raycastTarget = true;
    Image* body = Picture("bg", root, kFrame, {0, 0}, {620, 700});
    body->color = kBody;
    Ribbon(body->gameObject(), "Free boosters", 300, "title");
    // These texts state the reward rule to the player, so they must change together with the rule
    // and with the order of rewardSprites.
    const char* lines[] = {"1st video start: a rocket", "2nd in a row: rocket + bomb",
                           "3rd: rocket, bomb + colour ball", "A plain start begins again"};
    for (int k = 0; k < 4; ++k)
        Label("line" + std::to_string(k), body->gameObject(), lines[k], {0, 150.0f - 90.0f * k}, {580, 60},
              32, kPlum, FontStyle::Bold);
    Label("tap", body->gameObject(), "Tap to close", {0, -290}, {400, 50}, 30, kPlum);
    root->AddComponent<FreeBringGuide>();
    return root;
}

GameObject* BuildDoreenGiftLayer(GameObject* parent) {
    GameObject* root = Backdrop("DoreenGiftLayer", parent);
    GameObject* body = Body(root, {620, 700});
    Ribbon(body, "Korvel Gift", 310, "title");
    Label("detail", body, "Win levels in a row\nfor bonus boosters!", {0, 190}, {580, 100}, 34, kPlum,
          FontStyle::Bold);
    auto* layer = root->AddComponent<DoreenGiftLayer>();
    // Step k stands for k + 1 wins and shows box k + 2: k = 0 is "1 win" with box_2, k = 2 is "3
    // wins" with box_4. box_1 is left out because the start panel uses it for stage 0.
    for (int k = 0; k < 3; ++k) {
        Image* step =
            Picture("step" + std::to_string(k), body, "Reward/box_" + std::to_string(k + 2) + "_small",
                    {-180.0f + 180.0f * k, 20}, {140, 140});
        Label("wins", step->gameObject(), std::to_string(k + 1) + " win" + (k ? "s" : ""), {0, -95},
              {160, 40}, 28, kPlum);
        Image* flag = Picture("qizi", step->gameObject(), "ui/start_tick", {45, 55}, {56, 56});
        // The flags start hidden and are pushed in step order, so m_qiziObjs[k] marks k + 1 wins.
        flag->gameObject()->SetActive(false);
        layer->m_qiziObjs.push_back(flag->gameObject());
    }
    layer->m_playBtn = RoundButton("playBtn", body, "OK", {0, -240}, {300, 110}, kGreen, 46);
    layer->m_closeBtn = RoundButton("closeBtn", body, "X", {270, 310}, {80, 80}, kRed, 40);
    return root;
}

// Follows the start screen's build, with the same booster buttons and play rows, but has no streak
// panel and shows the goals box from the beginning. Sprite lists and button order must match the
// start screen's, because the shared booster operations index them the same way.
GameObject* BuildLoseLayer(GameObject* parent) {
    GameObject* root = Backdrop("LoseLayer", parent);
    GameObject* body = Body(root, {640, 900});
    Picture("back", body, "ui/start_bg", {0, -20}, {600, 820});
    Text* title = Ribbon(body, "Level 1", 410, "title");
    Label("failed", body, "Level failed", {0, 300}, {560, 70}, 48, kRed, FontStyle::Bold);
    Image* targets = Picture("targets", body, kFrame, {0, 150}, {540, 200});
    targets->color = kInner;
    Label("label", targets->gameObject(), "Goals", {0, 75}, {300, 40}, 30, kPlum);
    // Built empty: in place of ready goal slots, the screen is given this parent and a template
    // path.
    GameObject* targetRoot = Node("targetRoot", targets->gameObject(), {0, -15}, {520, 140});
    Label("boostersLabel", body, "Try again with boosters", {0, 0}, {520, 46}, 32, kPlum, FontStyle::Bold);
    GameObject* tools = Node("tools", body, {0, -120}, {560, 160});
    std::array<GameObject*, 3> buttons{};
    for (int i = 0; i < 3; ++i) buttons[size_t(i)] = BoosterButton(tools, i, -180.0f + 180.0f * i);
    GameObject* row1 = Node("playRow", body, {0, -310}, {400, 120});
    Button* play = RoundButton("playBtn", row1, "Retry", {0, 0}, {380, 116}, kGreen, 48);
    Picture("life", play->gameObject(), "ui/heart", {-140, 0}, {60, 60})->color = kRed;
    GameObject* row2 = Node("playRow2", body, {-145, -310}, {270, 120});
    Button* play2 = RoundButton("playBtn2", row2, "Retry", {0, 0}, {260, 116}, kGreen, 44);
    GameObject* row3 = Node("videoRow", body, {145, -310}, {270, 120});
    VideoButton* video = VideoIn(row3, "    Free", {0, 0}, {260, 116}, "bringBoosts");
    row2->SetActive(false);
    row3->SetActive(false);
    Button* close = RoundButton("closeBtn", body, "X", {290, 410}, {80, 80}, kRed, 40);
    auto* lose = root->AddComponent<LoseLayer>();
    lose->m_gouSp = {"target/Tick_green"};
    lose->playBtn = play;
    lose->playBtn2 = play2;
    lose->videoBtn = video;
    lose->closeBtn = close;
    // Both fields point to the one ribbon text, so writing through either changes the same title.
    lose->titleText = title;
    lose->lvTxt = title;
    lose->targetRoot = targetRoot;
    lose->targetTemplate = "UI/layer/LoseTarget";
    lose->toolBgs = buttons;
    lose->toolBgSp = {"ui/start_tool", "ui/start_tool_on"};
    lose->addSp = {"ui/start_badge", "ui/start_tick", "ui/start_plus", "Reward/unlimit"};
    lose->toolLockSp = {"ui/start_lock"};
    lose->coinBgSpr = "ui/start_bg_coin";
    return root;
}

// A screen that is not built yet: its name, and a button back to its opener.
TemplateBuilder StandIn(std::string name, std::string title, std::string detail) {
    // The strings are captured by value because the builder is kept and run after StandIn has
    // returned and its parameters are gone.
    return [name, title, detail](GameObject* parent) {
        GameObject* root = Backdrop(name, parent);
        GameObject* body = Body(root, {580, 440});
        Ribbon(body, title, 190, "title");
        Label("detail", body, detail, {0, 20}, {540, 60}, 34, kPlum, FontStyle::Bold);
        Button* ok = RoundButton("closeBtn", body, "OK", {0, -150}, {260, 96}, kGreen, 40);
        auto* ui = root->AddComponent<BaseUI>();
        // The listener keeps a Ref and tests it on each tap instead of holding the bare pointer,
        // so a tap that finds the screen gone does nothing.
        ok->onClick.AddListener([ref = Ref<BaseUI>(ui)] {
            if (BaseUI* u = ref.Get()) u->OnCloseEvent();
        });
        return root;
    };
}

}  // namespace

// Called directly with its parent instead of being registered under a path. The glow is created
// before the boxes and starts at the first box's centre, x = -150.
GameObject* BuildDoreenPanel(GameObject* place) {
    GameObject* root = Node("DoreenPanel", place, {0, -300}, {600, 130});
    Image* back = Picture("back", root, "ui/start_bg", {0, 0}, {600, 130});
    back->color = {0.98f, 0.86f, 0.88f, 1};
    Image* glow = Picture("guang", root, "fx/sparkle", {-150, 0}, {130, 130});
    glow->color = {1, 0.95f, 0.6f, 0.9f};
    auto* panel = root->AddComponent<DoreenPanel>();
    panel->guangObj = glow->gameObject();
    // Every box starts with the lock picture; boxSprites[k] holds the art for boxObjs[k], box_2 to
    // box_4, the same boxes the gift dialog shows for 1 to 3 wins.
    for (int k = 0; k < 3; ++k) {
        Image* box =
            Picture("box" + std::to_string(k), root, "ui/start_lock", {-150.0f + 150.0f * k, 0}, {90, 90});
        panel->boxObjs.push_back(box);
        panel->boxSprites.push_back("Reward/box_" + std::to_string(k + 2) + "_small");
    }
    panel->text = Label("text", root, "0/3", {240, 0}, {110, 50}, 36, kPlum, FontStyle::Bold);
    return root;
}

// Only hands over builder functions; no screen is built here. It must run before any of these
// paths is opened, and after the registration of a real lives shop or last-level screen, as the
// checks below look only at what is registered by then.
void RegisterStartTemplates() {
    Resources::RegisterTemplate(StartLayer::resourcePath, BuildStartLayer);
    Resources::RegisterTemplate(StartPaths::FreeBringBooster3, BuildFreeBringBooster);
    Resources::RegisterTemplate(StartPaths::FreeBringGuide, BuildFreeBringGuide);
    Resources::RegisterTemplate(StartPaths::DoreenGiftLayer, BuildDoreenGiftLayer);
    Resources::RegisterTemplate(LoseLayer::resourcePath, BuildLoseLayer);
    // Stand-ins: a real screen registered earlier keeps its place.
    if (!Resources::HasTemplate(StartPaths::MoreLives))
        Resources::RegisterTemplate(StartPaths::MoreLives,
                                    StandIn("MoreLives", "More lives", "The lives shop opens soon."));
    if (!Resources::HasTemplate(StartPaths::ComingSoon))
        Resources::RegisterTemplate(StartPaths::ComingSoon,
                                    StandIn("ComingSoon", "Coming soon", "New levels are on their way!"));
}
