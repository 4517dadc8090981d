/*
 * Builds the home screen's whole object tree in code and wires it up. The helpers at the top make
 * one kind of piece each; BuildMainScene calls them from the page strip through the HUD and tab
 * bar to the popup roots, then hands the pieces to MainControl. Creation order matters in places,
 * because BottomCtrl and the book panel find children by index, and names matter where Find is
 * used. Page 2 is the start page in the page view, the tab bar and BottomCtrl alike, so a change
 * to one needs the others changed too.
 */
#include "home/HomeScene.h"

#include <string>

#include "core/CoinBar.h"
#include "core/Global.h"
#include "core/LifeMgr.h"
#include "core/PageView.h"
#include "core/PotionBarCtrl.h"
#include "core/UiBuild.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "home/BottomCtrl.h"
#include "home/HomeParts.h"
#include "home/MainControl.h"
#include "platform/BannerCtrl.h"

using namespace engine;
using namespace ui_build;

namespace {

constexpr const char* kFrame = "ui/bg";
constexpr Color kCream{1.0f, 0.96f, 0.90f, 1};
constexpr Color kPlum{0.3f, 0.22f, 0.42f, 1};
constexpr Color kBarBack{0.22f, 0.14f, 0.32f, 0.85f};
constexpr Color kGreen{0.42f, 0.74f, 0.36f, 1};

// Both anchors go to the same point, so the object keeps its own size instead of stretching with
// its parent, and its position is measured from that point to its pivot.
void Anchor(GameObject* g, Vec2 anchor, Vec2 pivot) {
    g->transform.SetAnchorMin(anchor);
    g->transform.SetAnchorMax(anchor);
    g->transform.SetPivot(pivot);
}

// A button is pressed through its image, so the image has to take part in raycasts; an object
// without an image still gets the button, and then needs some other graphic to catch the tap.
Button* AddButton(GameObject* g) {
    if (auto* img = g->GetComponent<Image>()) img->raycastTarget = true;
    return g->AddComponent<Button>();
}

// A HUD pill: its icon (named as the fly-ins look it up) and its number.
GameObject* HudBar(GameObject* parent, const char* name, const char* iconName, const char* sprite,
                   Color iconColour, float x, Text** number) {
    // Bars are 164 wide and the callers place them 176 apart (-264, -88, 88, 264), which leaves
    // gaps of 12 and keeps the row within the 720 panel.
    GameObject* bar = Node(name, parent, {x, 0}, {164, 72});
    // The name "bg" is looked up at the end of BuildMainScene to put the bar's button on it.
    Solid("bg", bar, {14, 0}, {136, 54}, kBarBack, true);
    Picture(iconName, bar, sprite, {-54, 0}, {62, 62})->color = iconColour;
    *number = Label("num", bar, "0", {24, 0}, {100, 50}, 30, kCream, FontStyle::Bold);
    return bar;
}

GameObject* Page(GameObject* content, int i, const char* name, const char* title, const char* line,
                 Color tint) {
    // Offsets run from the middle of the strip: page 0 sits at -1440, page 2 at 0 and page 4 at
    // 1440, edge to edge at 720 each.
    GameObject* page = Node(name, content, {(i - 2) * 720.0f, 0}, {720, 1280});
    Image* back = page->AddComponent<Image>();
    back->color = tint;
    // The full-page image gives a drag that starts on an empty part of the page something to hit.
    back->raycastTarget = true;
    // The home page passes null for both texts and fills itself later; line is read only when
    // there is a title.
    if (title) {
        Label("title", page, title, {0, 380}, {640, 90}, 60, kCream, FontStyle::Bold);
        Text* t = Label("line", page, line, {0, 280}, {600, 100}, 32, {1, 1, 1, 0.85f});
        t->horizontalOverflow = HorizontalWrapMode::Wrap;
    }
    return page;
}

Button* Tab(GameObject* bar, int i, const char* label, const char* picture, bool selected) {
    // The position stays 0 because the bar's layout group places the tabs. The sizes, icon height
    // and icon scale for both states must match the end values in BottomCtrl::OnPageItemClick: a
    // switch animates only the old and the new tab, so the others keep what is set here.
    GameObject* tab = Node("tab" + std::to_string(i), bar, {0, 0}, {selected ? 180.0f : 130.0f, 119});
    Image* back = tab->AddComponent<Image>();
    back->SetSprite(kFrame);
    back->color = {0.33f, 0.24f, 0.46f, 1};
    back->raycastTarget = true;
    // BottomCtrl reaches the parts by index, so they must be created in this order: highlight 0,
    // icon 1, name 2. A new child belongs after them.
    Image* light = Picture("light", tab, kFrame, {0, 20}, selected ? Vec2{193.5f, 175} : Vec2{130, 119});
    light->color = {0.62f, 0.86f, 0.5f, 1};
    light->gameObject()->SetActive(selected);
    // The icon is the tab's picture; its first child is its dot.
    Image* icon = Picture("icon", tab, picture, {0, selected ? 40.0f : 0.0f}, {88, 88});
    icon->gameObject()->transform.SetLocalScale(selected ? Vec3{1, 1, 1} : Vec3{0.8f, 0.8f, 0.8f});
    Image* dot = Solid("dot", icon->gameObject(), {34, 34}, {24, 24}, {0.95f, 0.25f, 0.25f, 1});
    // Off until a RefreshDot event; BottomCtrl switches only the first tab's dot.
    dot->gameObject()->SetActive(false);
    GameObject* name =
        Label("name", tab, label, {0, -36}, {176, 40}, 28, {1, 1, 1, 1}, FontStyle::Bold)->gameObject();
    name->SetActive(selected);
    return tab->AddComponent<Button>();
}

// The column of side buttons: new buttons stack under the ones there.
GameObject* SideColumn(GameObject* parent, const char* name, Vec2 anchor, float x) {
    // The x is the distance of the column's centre from the screen edge: at 88 with a width of 130
    // it spans 23 to 153. The right column passes -88 to mirror this.
    GameObject* col = Node(name, parent, {x, 120}, {130, 600});
    Anchor(col, anchor, {0.5f, 0.5f});
    auto* layout = col->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 16;
    // Without forced expansion the buttons stay packed from the top at their own size instead of
    // being spread over the 600 units of height.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = TextAnchor::UpperCenter;
    return col;
}

}  // namespace

void BuildMainScene() {
    GameObject* canvas = CreateUIRoot("Canvas");

    // The five pages in one strip; the home page in the middle holds the room and the level button.
    GameObject* view = Stretch("PageView", canvas);
    auto* scroll = view->AddComponent<ScrollRect>();
    // Pages lie side by side, so only sideways drags count, and without inertia the strip does not
    // coast on after the finger lifts.
    scroll->vertical = false;
    scroll->inertia = false;
    GameObject* content = Node("pages", view, {0, 0}, {5 * 720, 1280});
    // Anchor and pivot both move to the left edge, so position 0 lines the strip's left end up
    // with the view's left end and shows page 0; startPage below asks for the home page.
    Anchor(content, {0, 0.5f}, {0, 0.5f});
    content->transform.SetAnchoredPosition({0, 0});
    scroll->SetContent(&content->transform);
    GameObject* shop = Page(content, 0, "areaPage", "Shop", "Coin packs and offers open here soon.",
                            {0.36f, 0.5f, 0.66f, 1});
    GameObject* boards = Page(content, 1, "broadPage", "Leaderboards", "Top players and teams come soon.",
                              {0.42f, 0.38f, 0.62f, 1});
    GameObject* home = Page(content, 2, "mainPage", nullptr, nullptr, {0.93f, 0.84f, 0.72f, 1});
    GameObject* team =
        Page(content, 3, "teamPage", "Team", "Join a team to share lives.", {0.34f, 0.56f, 0.5f, 1});
    GameObject* settings =
        Page(content, 4, "settingPage", "Settings", "Sound, music and more.", {0.5f, 0.44f, 0.4f, 1});
    auto* pages = view->AddComponent<PageView>();
    pages->sensitivity = 1;
    pages->startPage = 2;

    GameObject* championBg = Stretch("championBg", home);
    championBg->AddComponent<Image>()->color = {0.25f, 0.2f, 0.45f, 1};
    Label("title", championBg, "Champion", {0, 300}, {600, 90}, 64, {1, 0.86f, 0.35f, 1}, FontStyle::Bold);
    championBg->SetActive(false);

    // The level button with the decoration button beside it.
    GameObject* row = Node("btns", home, {0, 300}, {720, 200});
    Anchor(row, {0.5f, 0}, {0.5f, 0.5f});
    Image* start = Picture("startBtn", row, kFrame, {0, 0}, {330, 130});
    start->color = kGreen;
    Text* levelText =
        Label("level", start->gameObject(), "Level 1", {0, 0}, {320, 110}, 56, kCream, FontStyle::Bold);
    Button* startBtn = AddButton(start->gameObject());
    Image* decor = Picture("decorBtn", row, kFrame, {-250, 0}, {150, 130});
    decor->color = {0.9f, 0.55f, 0.3f, 1};
    Text* decorText =
        Label("text", decor->gameObject(), "Decorate", {0, 0}, {146, 60}, 28, kCream, FontStyle::Bold);
    auto* decorBtn = decor->gameObject()->AddComponent<DecorBtn>();
    decorBtn->decorBtn = AddButton(decor->gameObject());
    decorBtn->progressText = decorText;
    Image* battle = Picture("battleBtn", row, kFrame, {250, 0}, {150, 130});
    battle->color = {0.75f, 0.35f, 0.35f, 1};
    Label("text", battle->gameObject(), "Battle", {0, 0}, {146, 60}, 28, kCream, FontStyle::Bold);
    Button* battleBtn = AddButton(battle->gameObject());
    battle->gameObject()->SetActive(false);  // battle levels play on the board for now

    GameObject* left = SideColumn(home, "leftPanel", {0, 0.5f}, 88);
    GameObject* right = SideColumn(home, "rightPanel", {1, 0.5f}, -88);
    // The pass circle stands first in the right column while the pass runs.
    Image* circle = Picture("passCircle", right, kFrame, {0, 0}, {120, 120});
    circle->color = {0.95f, 0.75f, 0.3f, 1};
    Label("text", circle->gameObject(), "Pass", {0, 0}, {110, 60}, 30, kCream, FontStyle::Bold);
    // The flag is read once, while building; a later change of it does not reach the circle from
    // here. The book panel below works the same way.
    circle->gameObject()->SetActive(Global::isOpenVesmarPass);
    Button* passBtn = AddButton(circle->gameObject());

    GameObject* book = Node("bookPanel", home, {-250, -146}, {170, 80});
    Anchor(book, {0.5f, 1}, {0.5f, 0.5f});
    Image* bookBack = book->AddComponent<Image>();
    bookBack->SetSprite(kFrame);
    bookBack->color = {0.95f, 0.75f, 0.45f, 1};
    Label("title", book, "Book", {-30, 0}, {100, 50}, 28, kPlum, FontStyle::Bold);
    // Must stay the second child, after the title: that is where collected books land. It shares
    // the score's position, so they arrive on the number.
    Node("target", book, {45, 0}, {60, 60});
    auto* bookPanel = book->AddComponent<BookPanel>();
    bookPanel->scoreText = Label("score", book, "0", {45, 0}, {70, 50}, 30, kPlum, FontStyle::Bold);
    book->SetActive(Global::isOpenBooks);

    // The HUD across the top.
    GameObject* top = Node("topPanel", canvas, {0, -17}, {720, 90});
    Anchor(top, {0.5f, 1}, {0.5f, 1});
    Text* coins = nullptr;
    Text* lives = nullptr;
    Text* potions = nullptr;
    Text* exp = nullptr;
    GameObject* expBar = HudBar(top, "expBar", "Image", "home/star", {1, 1, 1, 1}, -264, &exp);
    // HudBar starts each number at 0; this one starts at 1 and is not handed to any component
    // here.
    exp->text = "1";
    GameObject* lifeBar = HudBar(top, "lifeBar", "heartImage", "home/heart", {1, 1, 1, 1}, -88, &lives);
    GameObject* coinBar = HudBar(top, "coinBar", "Image", "home/coin", {1, 1, 1, 1}, 88, &coins);
    GameObject* potionBar = HudBar(top, "potionBar", "Image", "home/potion", {1, 1, 1, 1}, 264, &potions);
    coinBar->AddComponent<CoinBar>()->m_coinText = coins;
    potionBar->AddComponent<PotionBarCtrl>()->potionText = potions;
    Text* lifeTime = Label("time", lifeBar, "", {22, -44}, {150, 30}, 22, kCream);
    GameObject* unlimit =
        Label("unlimit", lifeBar, "inf", {-62, 0}, {60, 40}, 26, kCream, FontStyle::Bold)->gameObject();
    unlimit->SetActive(false);
    auto* lifeMgr = lifeBar->AddComponent<LifeMgr>();
    lifeMgr->lifeTxt = lives;
    lifeMgr->timeTxt = lifeTime;
    lifeMgr->unlimitObj = unlimit;

    // The tab bar across the bottom, the home tab selected.
    GameObject* bottom = Node("bottomPanel", canvas, {0, 0}, {720, 130});
    Anchor(bottom, {0.5f, 0}, {0.5f, 0});
    Image* barBack = bottom->AddComponent<Image>();
    barBack->color = {0.24f, 0.17f, 0.34f, 0.96f};
    barBack->raycastTarget = true;
    auto* tabsLayout = bottom->AddComponent<HorizontalLayoutGroup>();
    // Each tab keeps its own width, so the selected one can be wider: four at 130 and one at 180
    // make 700 of the 720 available.
    tabsLayout->childForceExpandWidth = false;
    tabsLayout->childForceExpandHeight = false;
    tabsLayout->childAlignment = TextAnchor::LowerCenter;
    auto* tabs = bottom->AddComponent<BottomCtrl>();
    const char* names[] = {"Shop", "Ranks", "Home", "Team", "Settings"};
    const char* pictures[] = {"home/shop", "home/trophy", "home/house", "home/team", "home/gear"};
    // The slots are filled after the component is added, and BottomCtrl::Start hooks up the
    // clicks, so Start has to run after this loop.
    for (int i = 0; i < 5; ++i) tabs->m_pageBtns[i] = Tab(bottom, i, names[i], pictures[i], i == 2);

    GameObject* gold = Node("goldPanel", canvas, {0, 0}, {720, 200});

    // Two full-screen panels that draw nothing but catch the pointer while active, which blocks
    // what lies under them. Both start switched off.
    GameObject* touch = Stretch("touchPanel", canvas);
    Image* t1 = touch->AddComponent<Image>();
    t1->color = Color::clear();
    t1->raycastTarget = true;
    touch->SetActive(false);
    GameObject* touch2 = Stretch("touchPanel2", canvas);
    Image* t2 = touch2->AddComponent<Image>();
    t2->color = Color::clear();
    t2->raycastTarget = true;
    touch2->SetActive(false);

    // Starts out of sight: centred 80 above the top edge with a height of 80, its lower side is
    // still 40 above the screen.
    Image* back = Picture("backBtn", canvas, kFrame, {-300, 80}, {110, 80});
    Anchor(back->gameObject(), {0.5f, 1}, {0.5f, 0.5f});
    back->color = {0.85f, 0.35f, 0.35f, 1};
    Label("text", back->gameObject(), "Back", {0, 0}, {100, 60}, 30, kCream, FontStyle::Bold);
    Button* backBtn = AddButton(back->gameObject());

    // Popups from the decoration and offer buttons are created under UIRoot and the tutorial tip
    // under UIRoot2, so these are set before any click can arrive.
    Global::UIRoot = Stretch("UIRoot", canvas);
    Global::UIRoot2 = Stretch("UIRoot2", canvas);
    Global::UIRoot3 = Stretch("UIRoot3", canvas);

    // Added once everything exists, since it takes plain references to the finished pieces.
    auto* c = canvas->AddComponent<MainControl>();
    c->m_canvasRoot = canvas;
    c->m_startBtn = startBtn;
    c->m_decorBtn = decorBtn;
    c->m_battleBtn = battleBtn;
    c->m_levelText = levelText;
    c->m_backBtn = backBtn;
    c->championBg = championBg;
    c->m_champBtnSp = "ui/champion_btn";
    c->m_topPanel = top;
    c->m_bottomPanel = bottom;
    c->m_goldPanel = gold;
    c->m_bookPanel = book;
    c->m_rightPanel = right;
    c->m_leftPanel = left;
    // The HUD buttons go on the pill backgrounds, not on the whole bars. m_starBtn is the potion
    // bar's button; the bar with the star picture is m_expBtn.
    c->m_coinBtn = AddButton(coinBar->Find("bg"));
    c->m_livesBtn = AddButton(lifeBar->Find("bg"));
    c->m_starBtn = AddButton(potionBar->Find("bg"));
    c->m_expBtn = AddButton(expBar->Find("bg"));
    c->m_areaPage = shop;
    c->m_broadPage = boards;
    c->m_mainPage = home;
    c->m_teamPage = team;
    c->m_settingPage = settings;
    c->m_touchPanel = touch;
    c->m_touchPanel2 = touch2;
    passBtn->onClick.AddListener(c, &MainControl::ShowVesmarPass);
    // The tab bar and the level button make room for a banner advert.
    auto* banner = canvas->AddComponent<BannerCtrl>();
    banner->objLists = {bottom, row};
}
