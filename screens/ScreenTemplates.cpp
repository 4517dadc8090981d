/*
 * Builds the level-end screens as object trees and registers each builder under the path that
 * Resources::Instantiate is given. A builder makes the root, hangs pictures, labels and buttons
 * below it, then adds the screen's component and hands it pointers to the parts it works with.
 * Names and child order count as much as the pointers, because LoseBooks and LoseLayer reach parts
 * by index and BuildQuitLayer finds its warning panel by name.
 */
#include "screens/ScreenTemplates.h"

#include "core/BaseUI.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "platform/VideoButton.h"
#include "screens/AddStepAds.h"
#include "screens/FuhuoLayer.h"
#include "screens/LoseBooks.h"
#include "screens/LoseLayer.h"
#include "screens/OutOfMove.h"
#include "screens/QuitLayer.h"
#include "screens/ScreenLook.h"
#include "screens/StartPaths.h"
#include "screens/WinLayer.h"

using namespace engine;
using namespace ui_build;
using namespace screen_look;

namespace {

Button* CloseCross(GameObject* body, Vec2 pos) {
    return RoundButton("closeBtn", body, "X", pos, {80, 80}, kRed, 40);
}

// The button gets a row of its own as parent, so the row can be reached from the button and hidden
// with everything in it.
VideoButton* VideoButtonIn(GameObject* row, const std::string& text, Vec2 size, const char* entry) {
    Button* b = RoundButton("videoBtn", row, text, {0, 0}, size, kBlue, 34);
    // The icon sits 45 in from the left edge: a width of 400 puts it at -200 + 45 = -155. The
    // blanks at the start of the callers' texts keep the words clear of it.
    Picture("play", b->gameObject(), "ui/Play", {-size.x / 2 + 45, 0}, {56, 56})->color = kCream;
    auto* vb = b->gameObject()->AddComponent<VideoButton>();
    vb->play_entry = entry;
    return vb;
}

// A warning panel with the forfeit content.
GameObject* WarningPanel(GameObject* body, Vec2 pos) {
    // BuildQuitLayer looks the panel up by this node name, so the two must change together.
    GameObject* panel = Node("panel2", body, pos, {560, 420});
    auto* books = panel->AddComponent<LoseBooks>();
    // LoseBooks pops in children 0 and 1 of the panel, so the items and then the detail text have
    // to be created before anything else is added to it.
    GameObject* items = Node("items", panel, {0, 60}, {520, 200});
    Image* book = Picture("book", items, "event/Book", {-110, 0}, {150, 150});
    book->color = {0.95f, 0.75f, 0.45f, 1};
    books->m_bookNumText =
        Label("num", book->gameObject(), "0", {0, -95}, {150, 50}, 38, kPlum, FontStyle::Bold);
    Label("name", book->gameObject(), "Points", {0, 0}, {140, 50}, 32, {0.35f, 0.2f, 0.1f, 1},
          FontStyle::Bold);
    Image* gift = Picture("gift", items, "ui/Gift", {110, 0}, {150, 150});
    gift->color = {0.9f, 0.45f, 0.55f, 1};
    // LoseBooks has no sentence of its own for books alone and leaves this one standing, so it
    // must go on naming the books.
    Text* detail = Label("detail", panel, "<color=#A7282E>You will lose your</color> Books!", {0, -110},
                         {520, 120}, 34, kPlum, FontStyle::Bold);
    // Wrapping lets the longer sentence for two losses break inside the 520 wide box.
    detail->horizontalOverflow = HorizontalWrapMode::Wrap;
    books->m_bookObj = book->gameObject();
    books->m_giftObj = gift->gameObject();
    books->m_detailText = detail;
    books->m_droneSprite = "ui/Drones";
    // Hidden from the start, so that LoseBooks reads the points and the streak when the warning
    // appears and not when the screen is built.
    panel->SetActive(false);
    return panel;
}

GameObject* BuildOutOfMove(GameObject* parent) {
    // The height of 1000 is where the drop begins: OutOfMove moves y from here to 0 and then on to
    // -800.
    GameObject* root = Node("OutOfMove", parent, {0, 1000}, {720, 260});
    Image* band = Picture("band", root, kFrame, {0, 0}, {680, 200});
    band->color = kRibbon;
    Label("text", band->gameObject(), "Out of moves!", {0, 0}, {640, 160}, 72, kCream, FontStyle::Bold);
    root->AddComponent<OutOfMove>();
    return root;
}

// The offer and the warning are two pages on one body. The warning starts hidden, and the close
// cross hangs on the body itself, so it stays in view on both pages.
GameObject* BuildFuhuoLayer(GameObject* parent) {
    GameObject* root = Backdrop("FuhuoLayer", parent);
    GameObject* body = Body(root, {620, 820});
    Ribbon(body, "Out of moves", 380, "text");

    GameObject* offer = Node("pane11", body, {0, 0}, {600, 700});
    Label("detail", offer, "Keep playing with more moves!", {0, 250}, {560, 60}, 34, kPlum, FontStyle::Bold);
    GameObject* group = Node("icons", offer, {0, 110}, {560, 170});
    Image* moves = Picture("iconImage2", group, "ui/add_step_5", {-170, 0}, {150, 150});
    moves->color = kGreen;
    Label("text", moves->gameObject(), "+5", {0, 0}, {140, 100}, 64, kCream, FontStyle::Bold);
    GameObject* plus1 =
        Label("jia1", group, "+", {-55, 0}, {60, 80}, 64, kPlum, FontStyle::Bold)->gameObject();
    Image* icon1 = Picture("iconImage1", group, "element/bomb", {50, 0}, {130, 130});
    GameObject* plus2 =
        Label("jia2", group, "+", {135, 0}, {60, 80}, 64, kPlum, FontStyle::Bold)->gameObject();
    Image* icon3 = Picture("iconImage3", group, "element/rocket_row", {220, 0}, {130, 130});

    GameObject* playRow = Node("playRow", offer, {0, -110}, {420, 110});
    Button* play = RoundButton("playBtn", playRow, "", {0, 0}, {400, 110}, kGreen, 36);
    Picture("coin", play->gameObject(), "ui/coin", {-120, 0}, {64, 64})->color = kGold;
    // The starting text equals the first entry of FuhuoLayer::kPrices, so the label is right for a
    // first revive even before a price is written to it.
    Text* price = Label("price", play->gameObject(), "900", {30, 0}, {220, 80}, 48, kCream, FontStyle::Bold);
    GameObject* videoRow = Node("videoRow", offer, {0, -268}, {420, 110});
    VideoButton* video = VideoButtonIn(videoRow, "      +3 moves", {400, 110}, "fuhuo");

    GameObject* warning = WarningPanel(body, {0, 20});
    // The title and the button are added after the panel's own content, which keeps indexes 0 and
    // 1 for the two children that LoseBooks pops in.
    Label("title", warning, "Are you sure?", {0, 230}, {520, 60}, 40, kPlum, FontStyle::Bold);
    Button* giveUp = RoundButton("giveUpBtn", warning, "Give up", {0, -270}, {360, 110}, kOrange, 44);

    GameObject* pass = Node("vesmarPanel", body, {0, -360}, {300, 80});
    pass->SetActive(false);  // the gold pass offer is not in the game yet
    Button* close = CloseCross(body, {270, 370});

    auto* layer = root->AddComponent<FuhuoLayer>();
    layer->m_playBtn = play;
    layer->m_closeBtn = close;
    layer->m_freeBtn = video->GetComponent<Button>();
    // The same picture is handed over twice, here and as m_iconImage2, so a sprite set through one
    // field also shows through the other.
    layer->m_iconImage = moves;
    layer->iconSps = {"element/rocket_row", "element/bomb", "element/color_ball"};
    layer->addStepSps = {"ui/add_step_5", "ui/add_step_10", "ui/add_step_15"};
    layer->textPrice = price;
    layer->m_pane11 = offer;
    layer->m_panel2 = warning;
    layer->m_vesmarPanel = pass;
    layer->m_iconImage1 = icon1;
    layer->m_iconImage2 = moves;
    layer->m_iconImage3 = icon3;
    layer->m_jiaObj1 = plus1;
    layer->m_jiaObj2 = plus2;
    // Hooked up here because FuhuoLayer has no field for this button. The listener holds a Ref and
    // not the bare pointer, so a press that arrives after the layer is gone does nothing.
    giveUp->onClick.AddListener([ref = Ref<FuhuoLayer>(layer)] {
        if (FuhuoLayer* f = ref.Get()) f->OnCloseClick();
    });
    // The plain offer is the moves picture alone. The two extra icons and their plus signs start
    // hidden together, since a plus sign without its icon would make no sense.
    icon1->gameObject()->SetActive(false);
    icon3->gameObject()->SetActive(false);
    plus1->SetActive(false);
    plus2->SetActive(false);
    return root;
}

GameObject* BuildAddStepAds(GameObject* parent) {
    // The backdrop has no colour at all but still catches taps, so the board behind cannot be
    // played while the bubble is up.
    GameObject* root = Backdrop("AddStepAds", parent, {0, 0, 0, 0});
    // The bubble starts 1000 below the centre and is handed over as rootObj, apart from the root,
    // so it can move while the backdrop stays still.
    GameObject* bubble = Node("root", root, {0, -1000}, {560, 360});
    Image* frame = Picture("bubble", bubble, kFrame, {0, 0}, {560, 360});
    frame->color = kBody;
    frame->raycastTarget = true;
    Label("title", bubble, "Need more moves?", {0, 110}, {520, 60}, 40, kPlum, FontStyle::Bold);
    Image* moves = Picture("moves", bubble, "ui/add_step_5", {0, 20}, {110, 110});
    moves->color = kGreen;
    Label("text", moves->gameObject(), "+5", {0, 0}, {100, 80}, 50, kCream, FontStyle::Bold);
    GameObject* row = Node("videoRow", bubble, {0, -110}, {360, 100});
    VideoButton* video = VideoButtonIn(row, "      Watch", {340, 96}, "add_step");
    auto* ads = root->AddComponent<AddStepAds>();
    ads->videoButton = video;
    ads->rootObj = bubble;
    return root;
}

// A goal icon with its tick as the first child.
GameObject* BuildLoseTarget(GameObject* parent) {
    // Size and sprite are only starting values: LoseLayer::InitTarget sets both for each goal. It
    // reaches the tick as child 0 and turns it on for a goal that was reached.
    Image* icon = Picture("target", parent, "target/1", {0, 0}, {110, 110});
    Image* tick = Picture("gou", icon->gameObject(), "target/Tick_green", {36, -36}, {56, 56});
    tick->gameObject()->SetActive(false);
    return icon->gameObject();
}

GameObject* BuildQuitLayer(GameObject* parent) {
    GameObject* root = Backdrop("QuitLayer", parent);
    GameObject* body = Body(root, {600, 640});
    Ribbon(body, "Quit level", 290, "text");
    GameObject* question = Node("pane11", body, {0, 60}, {560, 300});
    Image* heart = Picture("heart", question, "ui/Heart", {0, 50}, {140, 140});
    heart->color = kRed;
    Label("detail", question, "You will lose a life!", {0, -70}, {540, 60}, 38, kPlum, FontStyle::Bold);
    WarningPanel(body, {0, 40});
    // The button hangs on the body and not on a page, because it is pressed on both: with
    // something at stake the first press turns the page and the second one quits.
    Button* quit = RoundButton("quitBtn", body, "Quit", {0, -220}, {360, 110}, kOrange, 46);
    Button* close = CloseCross(body, {260, 280});
    auto* layer = root->AddComponent<QuitLayer>();
    layer->m_quitBtn = quit;
    layer->m_closeBtn = close;
    layer->m_pane11 = question;
    // Without this pointer the first press would hide the question and put no warning in its
    // place.
    layer->m_panel2 = body->Find("panel2");
    return root;
}

GameObject* BuildWinLayer(GameObject* parent) {
    // The root also becomes the continue button further down. The image that Backdrop puts on it,
    // which takes taps, is what makes the button answer over the whole canvas.
    GameObject* root = Backdrop("WinLayer", parent, {0.08f, 0.05f, 0.14f, 0.85f});
    GameObject* title = Node("title", root, {0, 330}, {640, 220});
    GameObject* stars = Node("stars", title, {0, 130}, {420, 140});
    Picture("star", stars, "element/piece_yellow", {-140, -20}, {100, 100});
    Picture("star", stars, "element/piece_yellow", {0, 10}, {130, 130});
    Picture("star", stars, "element/piece_yellow", {140, -20}, {100, 100});
    // Created before the gold title so that it is drawn behind it, 4 to the right and 6 down, as
    // its shadow.
    Label("shadow", title, "Level complete!", {4, -6}, {640, 120}, 66, {0.12f, 0.07f, 0.2f, 0.6f},
          FontStyle::Bold);
    Label("text", title, "Level complete!", {0, 0}, {640, 120}, 66, kGold, FontStyle::Bold);

    GameObject* coinRow = Node("coinRow", root, {-140, 110}, {260, 120});
    Picture("coin", coinRow, "ui/coin", {-60, 0}, {100, 100})->color = kGold;
    // The two amounts start empty and are handed to WinLayer as coinText and potionText, so no
    // wrong number shows before they are filled.
    Text* coins = Label("num", coinRow, "", {70, 0}, {160, 80}, 52, kCream, FontStyle::Bold);
    GameObject* potionRow = Node("potionRow", root, {140, 110}, {260, 120});
    Picture("potion", potionRow, "ui/potion", {-60, 0}, {100, 100})->color = {0.55f, 0.8f, 1, 1};
    Text* potions = Label("num", potionRow, "", {70, 0}, {160, 80}, 52, kCream, FontStyle::Bold);

    GameObject* videoRow = Node("videoRow", root, {0, -90}, {440, 120});
    VideoButton* video = VideoButtonIn(videoRow, "      Double it!", {420, 116}, "win_double");
    GameObject* doreen = Node("doreenPanel", root, {0, -190}, {600, 130});
    BuildDoreenPanel(doreen);

    GameObject* tap = Node("tap", root, {0, -470}, {520, 70});
    Label("text", tap, "Tap to continue", {0, 0}, {520, 70}, 40, kCream);
    // The whole screen is the continue button.
    Button* cont = root->AddComponent<Button>();

    auto* win = root->AddComponent<WinLayer>();
    win->potionText = potions;
    win->coinText = coins;
    win->titleObj = title;
    win->doreenPanel = doreen;
    win->videoBtn = video;
    win->continueBtn = cont;
    return root;
}

GameObject* BuildShopLayer(GameObject* parent) {
    GameObject* root = Backdrop("ShopLayer", parent);
    GameObject* body = Body(root, {580, 460});
    Ribbon(body, "Coin shop", 200, "text");
    Picture("coins", body, "ui/coin", {0, 40}, {130, 130})->color = kGold;
    Label("detail", body, "The coin shop opens soon!", {0, -70}, {540, 60}, 34, kPlum, FontStyle::Bold);
    Button* close = RoundButton("closeBtn", body, "OK", {0, -170}, {260, 96}, kGreen, 40);
    // A plain BaseUI is enough for a screen that can only close. The listener may keep a bare
    // pointer, because the button lies below the root that owns the component and goes with it.
    auto* ui = root->AddComponent<BaseUI>();
    close->onClick.AddListener([ui] { ui->OnCloseEvent(); });
    return root;
}

}  // namespace

const std::vector<std::string>& ScreenTemplates::Paths() {
    // Built on the first call and kept, so the returned reference stays valid. The goal icon
    // registered below is not listed, being a part of a screen and not a screen.
    static const std::vector<std::string> paths{WinLayer::resourcePath,
                                                OutOfMove::resourcePath,
                                                FuhuoLayer::resourcePath,
                                                LoseLayer::resourcePath,
                                                QuitLayer::resourcePath,
                                                AddStepAds::resourcePath,
                                                ShopLayer};
    return paths;
}

// Has to run before one of these paths is instantiated; RegisterScreens calls it first.
void RegisterScreenTemplates() {
    Resources::RegisterTemplate(WinLayer::resourcePath, BuildWinLayer);
    Resources::RegisterTemplate(OutOfMove::resourcePath, BuildOutOfMove);
    Resources::RegisterTemplate(FuhuoLayer::resourcePath, BuildFuhuoLayer);
    Resources::RegisterTemplate("UI/layer/LoseTarget", BuildLoseTarget);
    Resources::RegisterTemplate(QuitLayer::resourcePath, BuildQuitLayer);
    Resources::RegisterTemplate(AddStepAds::resourcePath, BuildAddStepAds);
    Resources::RegisterTemplate(ScreenTemplates::ShopLayer, BuildShopLayer);
}
