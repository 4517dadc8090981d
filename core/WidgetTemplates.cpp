/*
 * Builds the guide, toast, waiting and fly-in objects in code and registers each builder under its
 * path, so that Resources::Instantiate can make them. A builder takes the parent, creates a fresh
 * tree below it and returns the tree's root. RegisterWidgetTemplates has to run before these paths
 * are asked for. Utils looks up components on the built objects, so where a component sits in a
 * tree is part of the contract.
 */
#include "core/WidgetTemplates.h"

#include "core/AutoDestroy.h"
#include "core/GuideCtrl.h"
#include "core/GuideTip.h"
#include "core/ShowTextCtrl.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// A rounded tile without a label (the placeholder drops the words "ui" and "bg").
constexpr const char* kFrameSprite = "ui/bg";

GameObject* Ui(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::CreateUI(name, parent);
    g->transform.SetSizeDelta(size);
    g->transform.SetAnchoredPosition(pos);
    return g;
}

GameObject* FullScreen(const char* name, GameObject* parent) {
    GameObject* g = GameObject::CreateUI(name, parent);
    g->transform.SetAnchorMin({0, 0});
    g->transform.SetAnchorMax({1, 1});
    g->transform.SetSizeDelta({0, 0});
    return g;
}

// A null sprite leaves a plain area in colour c. With a clear colour and raycast on, that makes an
// unseen surface that still takes taps.
Image* Img(GameObject* go, const char* sprite, Color c, bool raycast) {
    auto* img = go->AddComponent<Image>();
    if (sprite) img->SetSprite(sprite);
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

Text* Label(GameObject* parent, const char* name, Vec2 size, int fontSize, Color c) {
    auto* t = Ui(name, parent, {0, 0}, size)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

GameObject* BuildGuideMaskPanel(GameObject* parent) {
    GameObject* root = FullScreen("GuideMaskPanel", parent);
    auto* ctrl = root->AddComponent<GuideCtrl>();

    GameObject* panel = FullScreen("panel", root);
    Image* panelImg = Img(panel, nullptr, {0, 0, 0, 0}, false);
    panel->AddComponent<Mask>()->showMaskGraphic = false;  // the shade draws it, windows left out
    panel->AddComponent<GuideMaskShade>()->owner = ctrl;

    GameObject* maskRoot = FullScreen("maskRoot", root);
    GameObject* ceil = Ui("ceil", root, {0, 0}, {100, 100});
    Img(ceil, nullptr, Color::clear(), false);
    // Starts hidden, as do the frame, hand, arrow and button below; panel and maskRoot alone are
    // active when the tree is handed over.
    ceil->SetActive(false);

    GameObject* frame = Ui("kuang", root, {0, 0}, {600, 220});
    Img(frame, kFrameSprite, {1, 0.97f, 0.9f, 1}, true);
    Text* content = Label(frame, "content", {550, 180}, 32, {0.3f, 0.22f, 0.18f, 1});
    frame->SetActive(false);

    // Registered first, because SetSkeletonData on the hand asks for it by this name.
    SkeletonData::Register("guide/hand", {{"left", 1.0f}, {"down", 1.0f}, {"right", 1.0f}, {"click", 0.8f}});
    GameObject* hand = Ui("hand", root, {0, 0}, {140, 140});
    hand->AddComponent<SkeletonGraphic>()->SetSkeletonData("guide/hand");
    hand->SetActive(false);

    GameObject* arrow = Ui("jiantou", root, {0, 0}, {90, 120});
    Img(arrow, "guide/arrow", Color::white(), false);
    arrow->SetActive(false);

    GameObject* btn = Ui("targetBtn", root, {0, 0}, {100, 100});
    // The image is clear yet must exist and take raycasts, or the button would have nothing to be
    // hit on.
    Img(btn, nullptr, Color::clear(), true);
    Button* button = btn->AddComponent<Button>();
    btn->SetActive(false);

    // The controller gets its parts from these assignments, so a part added to the tree must be
    // wired here too.
    ctrl->m_maskRoot = maskRoot;
    ctrl->m_ceil = ceil;
    ctrl->m_kuangBg = frame;
    ctrl->m_contentText = content;
    ctrl->m_handObj = hand;
    ctrl->m_panel = panelImg;
    ctrl->m_jiantouObj = arrow;
    ctrl->m_targetBtn = button;
    // The fields are set after AddComponent ran Awake: hook the button up now.
    button->onClick.AddListener([ref = Ref<GuideCtrl>(ctrl)] {
        // The listener holds a handle, not the raw pointer, so a click after the controller has
        // gone does nothing.
        if (GuideCtrl* c = ref.Get()) c->OnTargetClick();
    });
    return root;
}

GameObject* BuildGuidePanel(GameObject* parent) {
    GameObject* root = FullScreen("GuidePanel", parent);
    Img(root, nullptr, Color::clear(), true);  // a tap anywhere closes the tip
    // Must sit on the root: Utils::ShowGuideTip looks for GuideTip on the instantiated object
    // itself and would otherwise leave the text unset.
    auto* tip = root->AddComponent<GuideTip>();
    root->AddComponent<AutoDestroy>()->time = 3;

    GameObject* frame = Ui("kuang", root, {0, 120}, {580, 200});
    Img(frame, kFrameSprite, {1, 0.97f, 0.9f, 1}, false);
    Text* text = Label(frame, "detail", {530, 160}, 32, {0.3f, 0.22f, 0.18f, 1});
    tip->kuangObj = frame;
    tip->detailText = text;
    return root;
}

GameObject* BuildShowText(GameObject* parent) {
    GameObject* root = Ui("ShowText", parent, {0, 0}, {560, 90});
    // Takes no raycasts, so the game below stays usable while the toast is up, unlike with
    // GuidePanel.
    Img(root, kFrameSprite, {0.18f, 0.16f, 0.2f, 0.88f}, false);
    Text* text = Label(root, "detail", {520, 80}, 30, Color::white());
    // On the root for the same reason as GuideTip: ShowGuideTip2 searches just that object.
    root->AddComponent<ShowTextCtrl>()->detailText = text;
    root->AddComponent<AutoDestroy>()->time = 2;
    return root;
}

// A full-screen blocker while the game waits on something outside it.
TemplateBuilder WaitingPanel(const char* name, const char* message) {
    // The lambda keeps the two pointers, not copies of the text, so name and message must outlive
    // the registration. String literals do.
    return [name, message](GameObject* parent) {
        GameObject* root = FullScreen(name, parent);
        // Darkens the screen and catches the taps. No AutoDestroy is added, so whoever shows the
        // panel has to remove it; Utils::ShowVideoLoad and ShowBuyLoad return the object for that.
        Img(root, nullptr, {0, 0, 0, 0.55f}, true);
        GameObject* box = Ui("box", root, {0, 0}, {420, 180});
        Img(box, kFrameSprite, {1, 0.97f, 0.9f, 1}, false);
        Label(box, "text", {400, 80}, 34, {0.3f, 0.22f, 0.18f, 1})->text = message;
        return root;
    };
}

GameObject* BuildCoin(GameObject* parent) {
    GameObject* root = Ui("coin", parent, {0, 0}, {90, 90});
    SkeletonData::Register("game_prefabs/coin", {{"idle", 1.0f}});
    // Fly searches the whole tree for a SkeletonGraphic, so the skeleton may sit on this child
    // instead of the root.
    auto* skel = Ui("spine", root, {0, 0}, {90, 90})->AddComponent<SkeletonGraphic>();
    skel->SetSkeletonData("game_prefabs/coin");
    skel->startingAnimation = "idle";
    skel->color = {1, 0.85f, 0.3f, 1};
    return root;
}

GameObject* BuildCoinText(GameObject* parent) {
    GameObject* root = Ui("coinText", parent, {0, 0}, {240, 80});
    auto* t = root->AddComponent<Text>();
    t->fontSize = 56;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    // Large amounts may run past the 240 wide rectangle and still stay on one line.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // Just a starting value: Fly sets the text and a clear white before it fades the label in.
    t->color = Color::white();
    t->raycastTarget = false;
    return root;
}

GameObject* BuildCoinCollect(GameObject* parent) {
    GameObject* root = Ui("CoinCollect", parent, {0, 0}, {140, 140});
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->duration = 0.6f;
    // The burst removes itself when it stops; Fly places it and keeps no handle to it.
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    ps->color = {1, 0.9f, 0.45f, 1};
    return root;
}

GameObject* BuildExpObj(GameObject* parent) {
    GameObject* root = Ui("expobj", parent, {0, 0}, {80, 80});
    // The Image has to be on the root, because Fly fetches it with GetComponent and doesn't look
    // into children.
    Img(root, "game_prefabs/expobj", {0.6f, 0.85f, 1, 1}, false);
    return root;
}

}  // namespace

const std::vector<std::string>& WidgetTemplates::Paths() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A new template needs an entry here and a registration below; neither list is
    // derived from the other.
    static const std::vector<std::string> paths{GuideMaskPanel, GuidePanel, ShowText,    VideoLoad, GuideBuy,
                                                Coin,           CoinText,   CoinCollect, ExpObj};
    return paths;
}

void RegisterWidgetTemplates() {
    using namespace WidgetTemplates;
    Resources::RegisterTemplate(GuideMaskPanel, BuildGuideMaskPanel);
    Resources::RegisterTemplate(GuidePanel, BuildGuidePanel);
    Resources::RegisterTemplate(ShowText, BuildShowText);
    // WaitingPanel runs now and returns the builder; the panel itself is made at each
    // instantiation.
    Resources::RegisterTemplate(VideoLoad, WaitingPanel("VideoLoad", "Loading video..."));
    Resources::RegisterTemplate(GuideBuy, WaitingPanel("GuideBuy", "Please wait..."));
    Resources::RegisterTemplate(Coin, BuildCoin);
    Resources::RegisterTemplate(CoinText, BuildCoinText);
    Resources::RegisterTemplate(CoinCollect, BuildCoinCollect);
    Resources::RegisterTemplate(ExpObj, BuildExpObj);
}
