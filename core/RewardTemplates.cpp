/*
 * Builds the object trees of the reward widgets in code and registers each builder under its
 * resource path. A builder hangs a root under the given parent, adds the children, adds a widget
 * component where one is needed, and returns the root. Builders with variants are made by
 * functions that return a lambda holding the name and the choice. Siblings are drawn in order, so
 * the order of the calls decides what covers what. Paths and RegisterRewardTemplates name the same
 * paths and must be changed together.
 */
#include "core/RewardTemplates.h"

#include "core/BoxReward.h"
#include "core/DoubleClaim.h"
#include "core/RewardIcon.h"
#include "core/RewardItem.h"
#include "core/ShowTextObj.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

using namespace engine;
using namespace ui_build;

namespace {

constexpr Color kCream{1.0f, 0.96f, 0.90f, 1};
constexpr Color kInk{0.3f, 0.22f, 0.18f, 1};
constexpr Color kGold{1.0f, 0.84f, 0.38f, 1};
// A rounded tile without a label.
constexpr const char* kFrameSprite = "ui/bg";

constexpr const char* kBigChest = "UI/boxreward/boxSpineBig";
constexpr const char* kItemLight = "Reward/RewardLight";
constexpr const char* kShowBoxesItem = ShowBoxes::itemPath;

std::string ChestSkeleton(int kind) {
    // The string has two uses: the key of the skeleton data and, from kind 2 on, the path of the
    // chest's own template. Kind 3 gives chestPath followed by "3".
    return std::string(BoxReward::chestPath) + std::to_string(kind);
}

Text* Count(GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize) {
    // The text stays empty until RewardItem fills it.
    Text* t = Label(name, parent, "", pos, size, fontSize, Color::white(), FontStyle::Bold);
    return t;
}

GameObject* BuildRewardItem(GameObject* parent) {
    GameObject* root = Node("rewardItem", parent, {0, 0}, {140, 150});
    // Taps pass through the cell, children included, to whatever lies beneath it.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Image* icon = Picture("icon", root, RewardDisplay::IconName(RewardType::Coin), {0, 14}, {100, 100});
    // Scale is separate from size, so it survives the SetNativeSize in RewardItem: a picture 100
    // wide is drawn 125 wide.
    icon->gameObject()->transform.SetLocalScale({1.25f, 1.25f, 1});
    // The count sits on its two backgrounds; the group is drawn larger than its font sizes say.
    GameObject* numRoot = Node("numRoot", root, {0, -52}, {110, 50});
    // Font size 15 comes out as 24 and a box of 110 as 176; the fonts and widths RewardItem sets
    // later are in these unscaled units.
    numRoot->transform.SetLocalScale({1.6f, 1.6f, 1});
    Image* bg = Picture("unlimtBg", numRoot, "Reward/numBg_tool", {0, 0}, {84, 30});
    Image* bg2 = Picture("unlimtBg2", numRoot, "Reward/numBg2_tool", {0, 4}, {76, 14});
    bg2->color.a = 0.55f;
    // Made after both backgrounds, so the digits lie on top of them.
    Text* num = Count(numRoot, "num", {0, 0}, {110, 50}, 15);
    Image* mark = Picture("unlimit", root, "Reward/unlimit", {46, 50}, {44, 44});

    auto* item = root->AddComponent<RewardItem>();
    item->m_iconImage = icon;
    item->m_numText = num;
    item->m_unlimitObj = mark->gameObject();
    item->m_unlimtBg = bg;
    item->m_unlimtBg2 = bg2;
    // InitStep picks the index from the reward type. Element 0 repeats the pictures built above,
    // so an unfilled cell already has a matching pair.
    item->m_coinBgSp[0] = "Reward/numBg_tool";
    item->m_coinBgSp[1] = "Reward/numBg_coin";
    item->m_coinBgSp2[0] = "Reward/numBg2_tool";
    item->m_coinBgSp2[1] = "Reward/numBg2_coin";
    return root;
}

GameObject* BuildRewardLight(GameObject* parent) {
    return Picture("RewardLight", parent, kItemLight, {0, 40}, {220, 220})->gameObject();
}

TemplateBuilder BuildRewardIcon(const char* name, bool framed) {
    // The lambda keeps the pointer, not a copy of the characters, so `name` must outlive the
    // registration; the callers pass string literals.
    return [name, framed](GameObject* parent) {
        GameObject* root = Node(name, parent, {0, 0}, {130, 130});
        if (framed) {
            // An Image on the root itself is drawn before the children, so the frame lies under
            // the icon and the number.
            auto* frame = root->AddComponent<Image>();
            frame->SetSprite(kFrameSprite);
            frame->color = {0.85f, 0.78f, 1, 1};
            frame->raycastTarget = false;
        }
        // The coin is a starting picture that RewardIcon's Init methods replace. InitBox sets no
        // text, so the number below has to start empty.
        Image* icon = Picture("icon", root, RewardDisplay::IconName(RewardType::Coin), {0, 6}, {100, 100});
        Text* num = Label("num", root, "", {28, -42}, {100, 40}, 28, Color::white(), FontStyle::Bold);
        auto* ri = root->AddComponent<RewardIcon>();
        ri->m_iconImage = icon;
        ri->m_numText = num;
        return root;
    };
}

// First among its siblings, so that a body drawn as a sibling covers the arrow's base.
GameObject* Arrow(const char* name, GameObject* parent, float y, bool up) {
    GameObject* a = Node(name, parent, {0, y}, {44, 44});
    a->transform.SetAsFirstSibling();
    Picture("tip", a, "Reward/arrow", {0, 0}, {44, 44});
    // One picture serves both directions: unturned it points up, turned by 180 degrees it points
    // down.
    a->transform.SetLocalEulerAngles({0, 0, up ? 0.0f : 180.0f});
    return a;
}

GameObject* BuildShowTextObj(GameObject* parent) {
    GameObject* root = Node("showTextObj", parent, {0, 0}, {360, 120});
    auto* bg = root->AddComponent<Image>();
    bg->SetSprite(kFrameSprite);
    bg->color = kCream;
    bg->raycastTarget = false;
    Text* text = Label("text", root, "", {0, 0}, {330, 100}, 28, kInk);
    // Long text breaks at the box of 330, which leaves 15 free on either side of the body of 360.
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    auto* obj = root->AddComponent<ShowTextObj>();
    // The body is 120 high, so its edge is at 60. An arrow of 44 centred on 68 reaches from 46 to
    // 90 and joins the body without a gap.
    obj->jiantou1 = Arrow("jiantou1", root, 68, true);
    obj->jiantou2 = Arrow("jiantou2", root, -68, false);
    obj->m_text = text;
    return root;
}

GameObject* BuildShowBoxesItem(GameObject* parent) {
    // Built in two places: as a template of its own and as the first cell inside each bubble of
    // BuildShowBoxes.
    GameObject* cell = Node("item", parent, {0, 0}, {102, 110});
    auto* icon = cell->AddComponent<Image>();
    icon->SetSprite(RewardDisplay::IconName(RewardType::Coin));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Label("num", cell, "x1", {14, -40}, {90, 36}, 26, kInk, FontStyle::Bold);
    // 51 is half the cell's width of 102, so the line stands on the right edge, between this cell
    // and the next.
    Solid("line", cell, {51, 0}, {3, 84}, {0.75f, 0.66f, 0.58f, 1});
    return cell;
}

TemplateBuilder BuildShowBoxes(const char* name, bool rows) {
    // `rows` chooses a grid over a single line of cells. As with the icons, `name` is held as a
    // pointer and must be a lasting string.
    return [name, rows](GameObject* parent) {
        // The single line is sized for one cell and its padding: 102 + 19 + 19 = 140 wide and 110
        // + 10 + 10 = 130 high.
        GameObject* root = Node(name, parent, {0, 0}, {140, rows ? 250.0f : 130.0f});
        GameObject* frame = Node("kuang", root, {0, 0}, {140, rows ? 250.0f : 130.0f});
        Image* bg = frame->AddComponent<Image>();
        bg->SetSprite(kFrameSprite);
        bg->color = kCream;
        bg->raycastTarget = false;
        if (rows) {
            // Three cells of 102 with padding of 19 and 18 need 343, so 344 holds three in a row.
            // Two rows of 110 with 15 above and below make the height of 250.
            frame->transform.SetSizeWithCurrentAnchors(0, 344);
            auto* grid = frame->AddComponent<GridLayoutGroup>();
            grid->cellSize = {102, 110};
            grid->padding = {19, 18, 15, 15};
            grid->childAlignment = TextAnchor::UpperCenter;
        } else {
            auto* row = frame->AddComponent<HorizontalLayoutGroup>();
            row->padding = {19, 19, 10, 10};
            row->childAlignment = TextAnchor::MiddleCenter;
            // Keeps the cells side by side in the middle instead of spreading them over spare
            // width.
            row->childForceExpandWidth = row->childForceExpandHeight = false;
        }
        // Made under the frame, so the layout group places it.
        GameObject* item = BuildShowBoxesItem(frame);
        // Puts the arrow's centre 6 beyond the edge: 71 for the single line, 131 for the grid.
        // Being 44 high, it reaches 16 inside, and the frame covers that part.
        float half = (rows ? 250.0f : 130.0f) / 2 + 6;
        auto* boxes = root->AddComponent<ShowBoxes>();
        boxes->jiantou1 = Arrow("jiantou1", root, half, true);
        boxes->jiantou2 = Arrow("jiantou2", root, -half, false);
        boxes->m_item = item;
        boxes->m_kuang = frame;
        return root;
    };
}

GameObject* Particles(const char* name, GameObject* parent, Vec2 pos, Vec2 size, bool loop, float duration,
                      Color c) {
    GameObject* go = Node(name, parent, pos, size);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = loop;
    ps->duration = duration;
    ps->color = c;
    // A burst that plays once destroys its object when it ends, so its creator need not clean up.
    // A looping one has no such end and stays with its parent.
    if (!loop) ps->stopAction = ParticleSystem::StopAction::Destroy;
    return go;
}

GameObject* Title(GameObject* root, const char* words) {
    GameObject* title = Node("title", root, {0, 430}, {520, 110});
    auto* ribbon = title->AddComponent<Image>();
    ribbon->SetSprite(kFrameSprite);
    ribbon->color = {0.86f, 0.3f, 0.36f, 1};
    ribbon->raycastTarget = false;
    Label("text", title, words, {0, 0}, {500, 100}, 52, kCream, FontStyle::Bold);
    // Returned so that the caller can hide it: the chest pop-up does, the double claim leaves it
    // showing.
    return title;
}

// The chest pop-ups: a dimmed screen that takes every tap, the title, the chest and its sparkles, the
// prompt.
TemplateBuilder BuildChestPopup(const char* name, bool big) {
    return [name, big](GameObject* parent) {
        GameObject* root = Stretch(name, parent);
        auto* back = root->AddComponent<Image>();
        back->color = {0.05f, 0.03f, 0.1f, 0.78f};
        Title(root, "Rewards!")->SetActive(false);
        // Made before the chest, so these sparkles lie behind it; "idle" is made after it, lies in
        // front and starts hidden. The big pop-up has no sparkles behind.
        if (!big) Particles("idle2", root, {0, -120}, {520, 420}, true, 1, {1, 0.92f, 0.6f, 1});
        GameObject* chest = Node("chest", root, {0, -120}, big ? Vec2{1000, 1000} : Vec2{800, 800});
        // The small pop-up has the chest of kind 1 built in. The other kinds come as templates of
        // their own from BuildChest.
        chest->AddComponent<SkeletonAnimation>()->SetSkeletonData(big ? kBigChest : ChestSkeleton(1));
        Particles("idle", root, {0, -60}, {600, 560}, true, 1, {1, 0.85f, 0.45f, 1})->SetActive(false);
        Label("prompt", root, "Tap to open", {0, -430}, {600, 80}, 44, kCream, FontStyle::Bold);
        if (big)
            root->AddComponent<BoxReward2>();
        else
            root->AddComponent<BoxReward>();
        return root;
    };
}

TemplateBuilder BuildChest(int kind) {
    // The kind is captured by value, so each builder made in the registration loop keeps its own
    // number.
    return [kind](GameObject* parent) {
        GameObject* chest = Node("boxSpine" + std::to_string(kind), parent, {0, 0}, {800, 800});
        chest->AddComponent<SkeletonAnimation>()->SetSkeletonData(ChestSkeleton(kind));
        return chest;
    };
}

GameObject* Button_(const char* name, GameObject* parent, Vec2 pos, const char* words, Color c) {
    GameObject* go = Node(name, parent, pos, {250, 110});
    // raycastTarget is left alone here, while the decorative tiles switch it off: this image is
    // what receives the button's taps.
    auto* img = go->AddComponent<Image>();
    img->SetSprite(kFrameSprite);
    img->color = c;
    go->AddComponent<Button>();
    Label("text", go, words, {0, 0}, {240, 90}, 40, Color::white(), FontStyle::Bold);
    return go;
}

// The double claim draws no backdrop: its cells lie under Global::UIRoot2, below the pop-up, and must
// show through. The clear root still takes every tap.
GameObject* BuildDoubleClaim(GameObject* parent) {
    GameObject* root = Stretch("DoubleClaim", parent);
    root->AddComponent<Image>()->color = Color::clear();
    Title(root, "You got");
    // The video button has a node of its own around it, so the two can be hidden or moved as one.
    // With centres 300 apart and widths of 250, the buttons leave a gap of 50.
    GameObject* videoRoot = Node("videoRoot", root, {-150, -330}, {260, 120});
    Button_("doubleBtn", videoRoot, {0, 0}, "x2 Video", {0.3f, 0.7f, 0.35f, 1});
    Button_("claimBtn", root, {150, -330}, "Claim", {0.95f, 0.6f, 0.2f, 1});
    root->AddComponent<DoubleClaim>();
    return root;
}

}  // namespace

const std::vector<std::string>& RewardTemplates::Paths() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p{RewardItem::resourcePath,
                                   kItemLight,
                                   RewardIcon::resourcePath1,
                                   RewardIcon::resourcePath2,
                                   RewardIcon::boxPath,
                                   ShowTextObj::resourcePath,
                                   ShowBoxes::resourcePath1,
                                   ShowBoxes::resourcePath2,
                                   kShowBoxesItem,
                                   BoxReward::resourcePath,
                                   BoxReward2::resourcePath,
                                   BoxReward::openBurstPath,
                                   BoxReward::arrivalBurstPath,
                                   DoubleClaim::resourcePath};
        // Starts at 2 like the template loop below: kind 1 has a skeleton but no template. With
        // six kinds this adds five paths.
        for (int kind = 2; kind <= kChestKinds; ++kind) p.push_back(ChestSkeleton(kind));
        return p;
    }();
    return paths;
}

void RegisterRewardTemplates() {
    // Starts at 1, because the small pop-up shows the skeleton of kind 1. The keys must come from
    // ChestSkeleton, as the builders ask for the data by the same string.
    for (int kind = 1; kind <= RewardTemplates::kChestKinds; ++kind)
        SkeletonData::Register(ChestSkeleton(kind), {{"Lev1Idle", 1.2f}, {"Lev1IOpen", 0.5f}});
    SkeletonData::Register(kBigChest, {{"idle1", 1.2f},
                                       {"idle2", 1.2f},
                                       {"idle3", 1.2f},
                                       {"open1", 1.0f},
                                       {"open2", 1.0f},
                                       {"open3", 1.0f}});
    Resources::RegisterTemplate(RewardItem::resourcePath, BuildRewardItem);
    Resources::RegisterTemplate(kItemLight, BuildRewardLight);
    // One builder function serves three paths; they differ in the root's name and in the frame,
    // which the second alone has.
    Resources::RegisterTemplate(RewardIcon::resourcePath1, BuildRewardIcon("rewardIcon1", false));
    Resources::RegisterTemplate(RewardIcon::resourcePath2, BuildRewardIcon("rewardIcon2", true));
    Resources::RegisterTemplate(RewardIcon::boxPath, BuildRewardIcon("rewardbox", false));
    Resources::RegisterTemplate(ShowTextObj::resourcePath, BuildShowTextObj);
    Resources::RegisterTemplate(ShowBoxes::resourcePath1, BuildShowBoxes("showBoxes", false));
    Resources::RegisterTemplate(ShowBoxes::resourcePath2, BuildShowBoxes("showBoxes2", true));
    Resources::RegisterTemplate(kShowBoxesItem, BuildShowBoxesItem);
    Resources::RegisterTemplate(BoxReward::resourcePath, BuildChestPopup("boxreward1", false));
    Resources::RegisterTemplate(BoxReward2::resourcePath, BuildChestPopup("boxreward2", true));
    for (int kind = 2; kind <= RewardTemplates::kChestKinds; ++kind)
        Resources::RegisterTemplate(ChestSkeleton(kind), BuildChest(kind));
    // Both bursts play once (`loop` is false), so each instance removes itself after playing.
    Resources::RegisterTemplate(BoxReward::openBurstPath, [](GameObject* parent) {
        return Particles("BoxOpen", parent, {0, 0}, {480, 480}, false, 0.8f, kGold);
    });
    Resources::RegisterTemplate(BoxReward::arrivalBurstPath, [](GameObject* parent) {
        return Particles("RewardIn", parent, {0, 0}, {180, 180}, false, 0.5f, kGold);
    });
    Resources::RegisterTemplate(DoubleClaim::resourcePath, BuildDoubleClaim);
}
