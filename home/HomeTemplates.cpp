/*
 * Turns resource paths into small placeholder object trees, so that the home screen can
 * instantiate each piece by name. The helpers either build a tree under a given parent at once or
 * return a closure that does so each time its path is instantiated. RegisterHomeTemplates binds
 * paths to those builders and leaves a path that already has one alone, so real screens must be
 * registered before it runs. The code that animates these objects finds their parts by child name,
 * child order and component type, which makes those part of the contract.
 */
#include "home/HomeTemplates.h"

#include <functional>

#include "core/AudioManger.h"
#include "core/AutoDestroy.h"
#include "core/BaseUI.h"
#include "core/GameConfig.h"
#include "core/Global.h"
#include "core/LifeManager.h"
#include "core/LoadingLayer.h"
#include "core/SaveManager.h"
#include "core/UiBuild.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "home/HomeParts.h"
#include "screens/ScreenLook.h"

using namespace engine;
using namespace ui_build;

namespace {

// The level screens' look.
using screen_look::kCream;
using screen_look::kDim;
using screen_look::kFrame;
using screen_look::kGold;
using screen_look::kGreen;
using screen_look::kPlum;
using screen_look::kRibbon;

// Without a slash rfind returns npos, and adding 1 wraps it to 0, so the whole string comes back.
// "UI/layer/MoreLives" gives "MoreLives", which becomes the name of the root object.
std::string LastPart(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The picture itself takes the touches, so raycastTarget has to be on for the Button added to the
// same object. The label is inset by 8 units at each side and 4 at top and bottom: a 260 by 96
// button gets a 244 by 88 label.
Button* RoundButton(const char* name, GameObject* parent, const std::string& text, Vec2 pos, Vec2 size,
                    Color colour, int fontSize = 38) {
    Image* img = Picture(name, parent, kFrame, pos, size);
    img->color = colour;
    img->raycastTarget = true;
    Label("text", img->gameObject(), text, {0, 0}, {size.x - 16, size.y - 8}, fontSize, kCream,
          FontStyle::Bold);
    return img->gameObject()->AddComponent<Button>();
}

// A dimmed dialog with a body, a title ribbon and a line of text; returns the body.
GameObject* Dialog(GameObject* root, const std::string& title, const std::string& detail, Vec2 size) {
    // The dimming image goes on the root itself and takes touches, which keeps taps beside the
    // body from reaching what lies behind the dialog.
    auto* dim = root->AddComponent<Image>();
    dim->color = kDim;
    dim->raycastTarget = true;
    GameObject* body = screen_look::Body(root, size);
    // The ribbon's centre sits 40 below the top edge of the body. For a body 460 high that is y =
    // 190, and the 92-high ribbon reaches 236, a little over the edge at 230. StartScreen looks
    // the title up as "ribbon/title", so both names must stay.
    Image* ribbon = Picture("ribbon", body, kFrame, {0, size.y / 2 - 40}, {size.x - 60, 92});
    ribbon->color = kRibbon;
    Label("title", ribbon->gameObject(), title, {0, 0}, {size.x - 80, 86}, 44, kCream, FontStyle::Bold);
    Text* t = Label("detail", body, detail, {0, 10}, {size.x - 60, 150}, 32, kPlum);
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    return body;
}

// A later screen's stand-in: it shows its name and closes.
TemplateBuilder StandIn(std::string path, std::string title, std::string detail) {
    // The strings are captured by value because the builder is kept and called long after StandIn
    // has returned.
    return [path, title, detail](GameObject* parent) {
        GameObject* root = Stretch(LastPart(path), parent);
        GameObject* body = Dialog(root, title, detail, {580, 460});
        Button* ok = RoundButton("closeBtn", body, "OK", {0, -160}, {260, 96}, kGreen, 40);
        auto* ui = root->AddComponent<BaseUI>();
        // The listener holds a handle instead of a raw pointer and checks it on each tap, so a tap
        // after the component is gone does nothing.
        Ref<BaseUI> ref(ui);
        ok->onClick.AddListener([ref] {
            if (BaseUI* u = ref.Get()) u->OnCloseEvent();
        });
        return root;
    };
}

// The level start screen until its own comes: the level, and a play button that spends a life and
// starts the level as the lose screen's retry does. Battle levels play on the ordinary board until
// the battle board exists, so every level stays reachable.
class StartStandIn : public BaseUI {
public:
    Text* title = nullptr;
    Button* playBtn = nullptr;
    Button* closeBtn = nullptr;
    bool battle = false;

    // The fields are filled in by the builder after AddComponent, so they are read here and not in
    // a constructor. The number and the word are chosen separately: a champion in round 10 who
    // opens a battle reads "Battle level 10", because battle decides the word and isChampion the
    // number.
    void Start() override {
        const WalletData& w = SaveManager::Instance().GetWalletData();
        const int number = w.isChampion ? w.championLv : Global::curLevel;
        if (title)
            title->text = (battle         ? "Battle level "
                           : w.isChampion ? "Round "
                                          : "Level ") +
                          std::to_string(number);
        if (playBtn) playBtn->onClick.AddListener([this] { OnPlayEvent(); });
        if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseEvent(); });
    }

    // Checks for a life first, then spends it, saves, and hands over to the loading layer, which
    // starts the level. With no life left it opens the lives dialog next to this one and returns
    // with leaving_ still false, so the player can press play again later.
    void OnPlayEvent() {
        if (leaving_ || isClosing) return;
        AudioManger::getInstance().PlaySound("button");
        LifeManager& lives = LifeManager::Instance();
        if (lives.IsNoEnoughLife()) {
            Resources::Instantiate("UI/layer/MoreLives", gameObject()->parent());
            return;
        }
        // Set before the life is spent, so a second tap while the loading layer comes up cannot
        // spend another one.
        leaving_ = true;
        lives.UseLife(1);
        const BoosterPtr& dbl = SaveManager::Instance().GetWalletData().tool_double_reward;
        Global::doubleReward = dbl && dbl->isUnlimit;  // an old save may have no such booster
        SaveManager::Instance().GetSingleData().videoWinCount = 0;
        // One save after both the life and the video counter have changed, so the two reach the
        // disk together before the scene is left.
        SaveManager::Instance().SaveGameData();
        // Put beside this dialog under the same parent, not inside it, so the loading layer does
        // not depend on the dialog staying alive.
        GameObject* screen = Resources::Instantiate(LoadingLayer::resourcePath, gameObject()->parent());
        if (auto* loading = screen ? screen->GetComponent<LoadingLayer>() : nullptr) loading->EnterGame();
    }

private:
    bool leaving_ = false;
};

TemplateBuilder StartScreen(std::string path, bool battle) {
    return [path, battle](GameObject* parent) {
        GameObject* root = Stretch(LastPart(path), parent);
        const char* detail = battle ? "Battles are on their way: this one plays on the board for now."
                                    : "Clear the goals before the moves run out!";
        GameObject* body = Dialog(root, "Level", detail, {600, 520});
        Button* play = RoundButton("playBtn", body, "Play", {0, -160}, {340, 110}, kGreen, 48);
        Button* close =
            RoundButton("closeBtn", body, "X", {260, 230}, {80, 80}, {0.85f, 0.35f, 0.35f, 1}, 40);
        auto* s = root->AddComponent<StartStandIn>();
        // Dialog returns only the body, so the title is fetched by its path. The "Level" passed
        // above is a filler that StartStandIn::Start overwrites.
        s->title = body->Find("ribbon/title")->GetComponent<Text>();
        s->playBtn = play;
        s->closeBtn = close;
        s->battle = battle;
        return root;
    };
}

// A small picture that flies or pops: a tinted tile with an optional count.
TemplateBuilder Token(std::string name, std::string sprite, Color colour, Vec2 size, bool withText,
                      float lifetime = -1) {
    // Captures everything by value, since the builder outlives this call. The picture ignores
    // touches, so a token in flight does not block the buttons under it.
    return [=](GameObject* parent) {
        GameObject* root = Node(name, parent, {0, 0}, size);
        auto* img = root->AddComponent<Image>();
        img->SetSprite(sprite);
        img->color = colour;
        img->raycastTarget = false;
        // The count hangs under the picture: for a 100-high token its centre is at y = -56. It
        // starts empty, and the code that launches the token writes the number.
        if (withText)
            Label("num", root, "", {0, -size.y / 2 - 6}, {size.x + 80, 50}, 36, kCream, FontStyle::Bold);
        // Only a positive lifetime adds the self-destruction. Tokens built with the default of -1
        // stay until the code that flies them destroys them.
        if (lifetime > 0) root->AddComponent<AutoDestroy>()->time = lifetime;
        return root;
    };
}

// The CanvasGroup lets FlyUnlimitLives fade the heart and its texts with one tween. That routine
// writes the time into the first Text it finds below the root, so "num" has to come before "inf".
GameObject* BuildUnlimitLives(GameObject* parent) {
    GameObject* root = Node("unlimtLiveObj", parent, {0, 0}, {110, 110});
    root->AddComponent<CanvasGroup>();
    Picture("heart", root, "home/heart", {0, 0}, {100, 100});
    Label("num", root, "", {0, 0}, {100, 60}, 34, kCream, FontStyle::Bold);
    Label("inf", root, "", {0, -60}, {100, 40}, 26, kCream);
    return root;
}

// The backdrop starts fully transparent, and PlayBookAction fades it to 0.8 and back. The same
// routine takes child 0 as the flying item and the Text below it as the score, so "item" must stay
// the first child.
GameObject* BuildBookNode(GameObject* parent) {
    GameObject* root = Stretch("bookNode", parent);
    auto* dim = root->AddComponent<Image>();
    dim->color = {0, 0, 0, 0};
    dim->raycastTarget = true;
    Image* item = Picture("item", root, "event/Book", {0, 120}, {150, 150});
    item->color = {0.95f, 0.75f, 0.45f, 1};
    Label("num", item->gameObject(), "", {0, -100}, {240, 60}, 48, kCream, FontStyle::Bold);
    return root;
}

GameObject* BuildBigBook(GameObject* parent) {
    GameObject* root = Node("BigBook", parent, {0, 120}, {420, 320});
    Picture("book", root, "event/BigBook", {0, 0}, {420, 320})->color = {0.75f, 0.5f, 0.3f, 1};
    return root;
}

// One slot a reward, in rows of four around the middle of the screen.
GameObject* BuildRewardPos(GameObject* parent) {
    // The column is i % 4 and the row i / 4 in whole numbers: slot 5 is column 1 of row 1, at x =
    // -75 and y = -80. OnGetRewardEnumertor puts rewards beyond the eighth on the last slot.
    GameObject* root = Node("rewardPos", parent, {0, 0}, {600, 400});
    for (int i = 0; i < 8; ++i)
        Node("pos" + std::to_string(i), root, {-225.0f + 150 * (i % 4), 80.0f - 160 * (i / 4)}, {10, 10});
    return root;
}

// A room of the home page until the decoration rooms come: walls, floor and a few pieces.
TemplateBuilder Room(int k) {
    // The index goes only into the object's name, so the rooms look alike. Pieces are added from
    // back to front, with wall and floor first, because later siblings are drawn over earlier
    // ones.
    return [k](GameObject* parent) {
        GameObject* root = Stretch("scene" + std::to_string(k), parent);
        Image* wall = Solid("wall", root, {0, 220}, {720, 840}, {0.93f, 0.84f, 0.72f, 1}, true);
        Solid("stripe", wall->gameObject(), {0, -160}, {720, 18}, {0.78f, 0.62f, 0.5f, 1});
        Solid("floor", root, {0, -420}, {720, 440}, {0.72f, 0.52f, 0.36f, 1}, true);
        Solid("rug", root, {0, -360}, {440, 90}, {0.62f, 0.32f, 0.38f, 1});
        GameObject* window =
            Solid("window", root, {-170, 300}, {220, 260}, {0.62f, 0.8f, 0.95f, 1})->gameObject();
        Solid("bar", window, {0, 0}, {220, 10}, {1, 1, 1, 1});
        Solid("bar", window, {0, 0}, {10, 260}, {1, 1, 1, 1});
        // The back is a child of the sofa and the stripe a child of the wall, so their positions
        // are relative to those pieces and they move along with them.
        GameObject* sofa = Solid("sofa", root, {120, -120}, {340, 120}, {0.4f, 0.55f, 0.7f, 1})->gameObject();
        Solid("back", sofa, {0, 80}, {340, 70}, {0.35f, 0.48f, 0.62f, 1});
        Solid("lamp", root, {230, 250}, {30, 300}, {0.45f, 0.35f, 0.3f, 1});
        Solid("shade", root, {230, 420}, {120, 90}, {1, 0.85f, 0.5f, 1});
        Solid("plant", root, {-270, -110}, {90, 160}, {0.4f, 0.65f, 0.38f, 1});
        return root;
    };
}

// The spyglass variant gets the derived component, which InitCarnieReward looks for by type; it
// still fits the OfferBtn pointer, so popPath is set the same way for both.
GameObject* BuildOfferButton(GameObject* parent, const std::string& name, const std::string& label,
                             const std::string& pop, Color colour, bool spyglass) {
    GameObject* root = Node(name, parent, {0, 0}, {120, 120});
    auto* img = root->AddComponent<Image>();
    img->SetSprite(kFrame);
    img->color = colour;
    img->raycastTarget = true;
    Label("text", root, label, {0, 0}, {116, 100}, 22, kCream, FontStyle::Bold)->horizontalOverflow =
        HorizontalWrapMode::Wrap;
    root->AddComponent<Button>();
    OfferBtn* offer = spyglass ? root->AddComponent<CaarnieRewardBtn>() : root->AddComponent<OfferBtn>();
    offer->popPath = pop;
    return root;
}

}  // namespace

void RegisterHomeTemplates() {
    // A screen already registered below (a real one) is never replaced by its stand-in.
    auto add = [](const std::string& path, TemplateBuilder b) {
        if (!Resources::HasTemplate(path)) Resources::RegisterTemplate(path, std::move(b));
    };
    add("UI/battle/PKStartLayer", StartScreen("UI/battle/PKStartLayer", true));
    const struct {
        const char* path;
        const char* title;
        const char* detail;
    } standIns[] = {
        {"UI/champion/ChampionStart", "Champion round", "Champion rounds open soon."},
        {"UI/champion/ChampionGuide", "Champion mode", "All rooms done! Champion mode opens soon."},
        {"decor/DecorLayer", "Decorate", "Spend potions to decorate the room. Coming soon."},
        {"decor/DecorFinish", "Room finished", "The next room opens soon."},
        {"decor/AreaCompleted", "Area complete", "This part of the room is done."},
        {"UI/layer/MoreLives", "More lives", "The lives shop opens soon."},
        {"team/FreeLives0", "Free lives", "Lives are full. Ask your team for more!"},
        {"team/FreeLives", "Free lives", "Your team sent you lives."},
        {"decor/ExpLvLayer", "Player level", "Level rewards come soon."},
        {"decor/PotionGuide", "Potions", "Win levels to earn potions, then decorate with them."},
        {"UI/vesmarpass/VesmarPass", "Monthly pass", "The monthly pass opens soon."},
        {"UI/pack/CarnieReward", "Spyglass day", "Collect spyglasses in levels for chests."},
        {"UI/pack/CirclePack", "Circle pack", "This week's circle pack opens soon."},
        {"UI/pack/GrandpaPack", "Monthly pack", "This month's offers open soon."},
        {"UI/pack/TeamPack", "Team packs", "Weekend team packs open soon."},
        {"UI/layer/RateLayer", "Rate us", "Enjoying the game? Ratings open soon."},
        {"decor/SettingName", "Your name", "Choosing a name opens soon."},
    };
    // StandIn takes its texts as std::string, so the builders own copies and do not depend on this
    // local table.
    for (const auto& s : standIns) add(s.path, StandIn(s.path, s.title, s.detail));

    // InitChampion searches the left panel for an object named "ChampionBtn" to avoid adding a
    // second one, so the name is more than a label.
    add("UI/champion/ChampionBtn", [](GameObject* p) {
        return BuildOfferButton(p, "ChampionBtn", "Champion", "UI/champion/ChampionGuide",
                                {0.85f, 0.55f, 0.2f, 1}, false);
    });
    add("UI/pack/CarnieRewardBtn", [](GameObject* p) {
        return BuildOfferButton(p, "CarnieRewardBtn", "Spyglass", "UI/pack/CarnieReward",
                                {0.3f, 0.6f, 0.75f, 1}, true);
    });
    add("UI/pack/CirclePackBtn", [](GameObject* p) {
        return BuildOfferButton(p, "CirclePackBtn", "Circle pack", "UI/pack/CirclePack",
                                {0.8f, 0.4f, 0.55f, 1}, false);
    });
    add("UI/pack/GrandpaPackBtn", [](GameObject* p) {
        return BuildOfferButton(p, "GrandpaPackBtn", "Monthly", "UI/pack/GrandpaPack",
                                {0.55f, 0.45f, 0.8f, 1}, false);
    });
    add("UI/pack/TeamPackBtn", [](GameObject* p) {
        return BuildOfferButton(p, "TeamPackBtn", "Team pack", "UI/pack/TeamPack", {0.35f, 0.65f, 0.45f, 1},
                                false);
    });

    // The potion, lives and pass icons get no lifetime, because the tweens in MainControl that
    // move them also destroy them at the end.
    add("game_prefabs/potion", Token("potion", "home/potion", {1, 1, 1, 1}, {80, 80}, false));
    add("game_prefabs/livesobj", Token("livesobj", "home/heart", {1, 1, 1, 1}, {100, 100}, true));
    add("game_prefabs/unlimtLiveObj", BuildUnlimitLives);
    add("game_prefabs/doublePai", Token("doublePai", "ui/double", {1, 0.6f, 0.25f, 1}, {120, 90}, false));
    add("UI/book/BigBook", BuildBigBook);
    add("UI/book/bookNode", BuildBookNode);
    // Nobody keeps hold of the bookmark, the sparkle or the card effect after creating them, so
    // these carry a lifetime and remove themselves.
    add("UI/book/BookMark", Token("BookMark", "event/Book", {0.95f, 0.75f, 0.45f, 1}, {70, 70}, false, 0.6f));
    add("UI/book/RewardIn", Token("RewardIn", "fx/sparkle", {1, 0.95f, 0.6f, 1}, {120, 120}, false, 0.5f));
    add("UI/vesmarpass/icon_crown", Token("icon_crown", "ui/crown", kGold, {56, 56}, false));
    add("UI/pack/icon_candy", Token("icon_candy", "ui/candy", {0.95f, 0.5f, 0.7f, 1}, {56, 56}, false));
    add("UI/champion/Image", Token("Image", "ui/champion", {0.85f, 0.55f, 0.2f, 1}, {56, 56}, false));
    add("Reward/rewardPos", BuildRewardPos);
    // The effect lasts 1 second, the same time that UnlockNextRoomAfter waits before it swaps the
    // room.
    add("Particals/cardHide", Token("cardHide", "fx/sparkle", {1, 1, 1, 0.8f}, {400, 400}, false, 1.0f));
    // Registers indices 0 to 5. LoadRoom falls back to "room/scene0" when it is asked for another
    // index.
    for (int k = 0; k < 6; ++k) add("room/scene" + std::to_string(k), Room(k));
}

const std::vector<std::string>& HomeTemplates::StandInPaths() {
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // returned reference. It names the battle start screen and the 17 table entries of
    // RegisterHomeTemplates, 18 in all, whether or not a real screen has taken a path over.
    static const std::vector<std::string> paths{
        "UI/battle/PKStartLayer", "UI/champion/ChampionStart", "UI/champion/ChampionGuide",
        "decor/DecorLayer",       "decor/DecorFinish",         "decor/AreaCompleted",
        "UI/layer/MoreLives",     "team/FreeLives0",           "team/FreeLives",
        "decor/ExpLvLayer",       "decor/PotionGuide",         "UI/vesmarpass/VesmarPass",
        "UI/pack/CarnieReward",   "UI/pack/CirclePack",        "UI/pack/GrandpaPack",
        "UI/pack/TeamPack",       "UI/layer/RateLayer",        "decor/SettingName"};
    return paths;
}
