/*
 * Implements the shared screen effects: scale and fade tweens, counting texts, panels under
 * UIRoot2, flying icons and date sums. The tween helpers build a sequence and return at once,
 * while the count-ups and Fly are routines that spread their work over frames. Because objects can
 * go between two steps, the routines keep handles and test them after each wait. FlyCoin and
 * FlyExp share Fly and differ only in the FlyKind they pass.
 */
#include "core/Utils.h"

#include "core/AudioManger.h"
#include "core/DebugMgr.h"
#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/Global.h"
#include "core/GuideTip.h"
#include "core/ShowTextCtrl.h"
#include "engine/Culture.h"
#include "engine/Format.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Skeleton.h"
#include "engine/ui/UiTween.h"

using namespace engine;
using MyFramework::DebugMgr;

namespace {

// Scales x and y only; z stays 1 even when the node is shrunk to nothing.
Vec3 Flat(float s) {
    return {s, s, 1};
}

// Shown at scale 0, waits, then two scale steps.
void Pop(GameObject* node, float wait, Vec3 first, Vec3 second, float step) {
    node->SetActive(true);
    // The node is active during the wait but has no visible size, so its components already run
    // before it pops in.
    node->transform.SetLocalScale(Flat(0));
    SequenceRef seq = Sequence();
    seq.SetTarget(node);
    if (wait > 0) seq.AppendInterval(wait);
    seq.Append(DOScale(node, first, step));
    seq.Append(DOScale(node, second, step));
}

void SmallPop(Text* text) {
    GameObject* go = text->gameObject();
    SequenceRef seq = Sequence();
    seq.SetTarget(go);
    seq.Append(DOScale(go, 1.1f, 0.1f));
    seq.Append(DOScale(go, 1.0f, 0.1f));
}

// The sound plays before the root is looked up, so it is heard even when the result is null.
GameObject* UnderRoot2(const std::string& path) {
    AudioManger::getInstance().PlaySoundAndHit("button", 0, false);
    GameObject* root = Global::UIRoot2.Get();
    if (!root) {
        DebugMgr::LogError("no UIRoot2 in this scene for " + path);
        return nullptr;
    }
    return Resources::Instantiate(path, root);
}

struct FlyKind {
    const char* icon;
    const char* event;
    bool coin;
};

// Launches eight icons 0.05 s apart. Each one takes 0.15 + 0.8 + 0.1 = 1.05 s, so the last starts
// at about 0.35 s and is gone at about 1.4 s. A missing root or template is logged and ends the
// routine before any sound or label.
Routine Fly(Vec3 pos, int num, FlyKind kind) {
    Ref<GameObject> root = Global::UIRoot2;
    if (!root) {
        DebugMgr::LogError(std::string("no UIRoot2 in this scene for ") + kind.icon);
        co_return;
    }
    if (!Resources::HasTemplate(kind.icon)) {
        DebugMgr::LogError(std::string("no template ") + kind.icon);
        co_return;
    }
    if (kind.coin) AudioManger::getInstance().PlaySound("coin_appear");

    // The event is sent by the label's tween, so with num at zero or below there is neither label
    // nor event, and only the icons fly.
    if (num > 0) {
        if (GameObject* label = Resources::Instantiate("game_prefabs/coinText", root.Get())) {
            label->transform.SetPosition(pos);
            label->transform.SetLocalScale(Vec3(0.3f, 0.3f, 0.3f));
            Text* t = label->GetComponentInChildren<Text>(true);
            DOScale(label, 0.65f, 0.3f);
            if (t) {
                t->text = "+" + std::to_string(num);
                t->color = Color(1, 1, 1, 0);
                DOFade(t, 1, 0.3f);
                // The text fades in until 0.3 s, stays until 0.7 s and is clear at 1 s, just as
                // the upward move ends.
                DOFade(t, 0, 0.3f).SetDelay(0.7f);
            }
            Ref<GameObject> ref = label;
            const char* event = kind.event;
            DOLocalMoveY(label, 50, 1).OnComplete([ref, event] {
                // The handle covers a label that went earlier; the event goes out here in either
                // case.
                if (GameObject* g = ref.Get()) Destroy(g);
                EventManager::Instance().TriggerEvent(event);
            });
        }
    }

    for (int i = 0; i < 8; ++i) {
        // The scene can change during the wait at the end of each pass, so the root is tested anew
        // for every icon.
        if (!root) co_return;
        if (GameObject* icon = Resources::Instantiate(kind.icon, root.Get())) {
            float r1 = Random::Range(-0.2f, 0.2f);
            float r2 = Random::Range(-0.1f, 0.2f);
            icon->transform.SetPosition(pos + Vec3(r1, r2, 0));
            icon->transform.SetLocalScale(Vec3(0.6f, 0.6f, 0.6f));
            // The coin draws through a skeleton somewhere in its tree, the experience icon through
            // an Image on its root object. A template built differently gives null here and then
            // flies without fading.
            Graphic* g = kind.coin
                             ? static_cast<Graphic*>(icon->GetComponentInChildren<SkeletonGraphic>(true))
                             : static_cast<Graphic*>(icon->GetComponent<Image>());
            if (g) g->color.a = 0;
            // Without a graphic, a pause of the same length keeps the move and the removal on
            // time.
            auto fade = [g](float a, float d) { return g ? DOFade(g, a, d) : Interval(d); };
            Vec3 dest = kind.coin ? Global::coinPos : Global::expPos;
            Ref<GameObject> ref = icon;
            bool coin = kind.coin;

            SequenceRef seq = Sequence();
            seq.SetTarget(icon);
            seq.Append(fade(1, 0.15f));
            seq.Append(DOMove(icon, dest, 0.8f).SetEase(Ease::InBack));
            seq.AppendCallback([i, coin, dest] {
                // Icons 0, 3 and 6 make a burst, three in all. UIRoot2 is looked up again because
                // about a second has passed since launch.
                if (i % 3 == 0)
                    if (GameObject* r = Global::UIRoot2.Get())
                        if (GameObject* burst = Resources::Instantiate("game_prefabs/CoinCollect", r))
                            burst->transform.SetPosition(dest);
                // Experience icons sound one by one on arrival; coins had their single sound at
                // the start.
                if (!coin) AudioManger::getInstance().PlaySound("jam_click");
            });
            seq.Append(fade(0, 0.1f));
            seq.AppendCallback([ref] {
                if (GameObject* g = ref.Get()) Destroy(g);
            });
        }
        co_await WaitForSeconds(0.05f);
    }
}

}  // namespace

void Utils::PopScale(GameObject* node, float tt, float scale) {
    Pop(node, tt, Flat(1.1f * scale), Flat(scale), 0.2f);
}

void Utils::PopScaleSoon(GameObject* node, float tt, float scale) {
    Pop(node, tt, Flat(1.04f * scale), Flat(scale), 0.15f);
}

void Utils::PopScale2(GameObject* node, float scale) {
    // Here scale is the peak and the end is fixed at 1: with 1.2 the node goes 0, 1.2, 1 in 0.2 s
    // altogether.
    Pop(node, 0, Flat(scale), Flat(1), 0.1f);
}

void Utils::PopScale3(GameObject* node, float tt) {
    node->SetActive(true);
    node->transform.SetLocalScale(Flat(0));
    SequenceRef seq = Sequence();
    seq.SetTarget(node);
    if (tt > 0) seq.AppendInterval(tt);
    seq.Append(DOScale(node, Flat(1), 0.1f));
}

void Utils::PopScale4(GameObject* node, float startScale, float endScale, float tt) {
    node->SetActive(true);
    node->transform.SetLocalScale(Vec3(startScale, startScale, startScale));
    DOScale(node, endScale, tt).SetEase(Ease::OutBack, 0.9f);
}

void Utils::HideScale(GameObject* node, float tt) {
    SequenceRef seq = Sequence();
    seq.SetTarget(node);
    if (tt > 0) seq.AppendInterval(tt);
    seq.Append(DOScale(node, Flat(1.1f), 0.2f));
    seq.Append(DOScale(node, Flat(0), 0.2f));
}

SequenceRef Utils::DoFade(CanvasGroup* node, float startFade, float endFade, float durTime, float delayTime,
                          std::function<void()> complete) {
    // A null node gives an empty SequenceRef and complete is not called, so don't hang a needed
    // step on it alone.
    if (!node) return {};
    node->alpha = startFade;
    SequenceRef seq = Sequence();
    seq.SetTarget(node);
    if (delayTime > 0) seq.AppendInterval(delayTime);
    seq.Append(DOFade(node, endFade, durTime));
    if (complete) seq.AppendCallback(std::move(complete));
    return seq;
}

void Utils::DoFade(Text* node, float startFade, float endFade, float durTime, float delayTime,
                   std::function<void()> complete) {
    node->gameObject()->SetActive(true);
    // The text's own colour is replaced by white, not just its alpha. Unlike the CanvasGroup form,
    // this one also activates the object and needs a non-null node.
    node->color = Color(1, 1, 1, startFade);
    SequenceRef seq = Sequence();
    seq.SetTarget(node);
    if (delayTime > 0) seq.AppendInterval(delayTime);
    seq.Append(DOFade(node, endFade, durTime));
    if (complete) seq.AppendCallback(std::move(complete));
}

void Utils::SetLiziScale(GameObject* node, float scale) {
    node->transform.SetLocalScale(Vec3(scale, scale, scale));
    // Since local scales multiply, 0.5 on three nested levels shows as 0.5, 0.25 and 0.125.
    for (auto& child : node->children()) SetLiziScale(child.get(), scale);
}

// Counts up one frame at a time and ends with a small pop. From 50 upward it takes 50 equal whole
// steps, below that one step per unit. When endNum is not above startNum, it goes straight to the
// final text.
Routine Utils::RollNumber(Text* text, std::string str, int startNum, int endNum) {
    Ref<Text> ref = text;
    co_await WaitForEndOfFrame();
    int value = startNum;
    int d = endNum - startNum;
    if (d >= 50) {
        // The division drops the remainder: from 0 to 120 the step is 2, the loop ends at 100, and
        // the last assignment below jumps to 120.
        int step = d / 50;
        for (int i = 0; i < 50; ++i) {
            value += step;
            if (!ref) co_return;
            ref->text = Format(str, value);
            co_await WaitForEndOfFrame();
        }
    } else {
        while (value < endNum) {
            ++value;
            if (!ref) co_return;
            ref->text = Format(str, value);
            co_await WaitForEndOfFrame();
        }
    }
    if (!ref) co_return;
    ref->text = Format(str, endNum);
    SmallPop(ref.Get());
}

Routine Utils::RollNumber2(Text* text, std::string str, int startNum, int endNum) {
    Ref<Text> ref = text;
    int count = endNum - startNum;
    int value = startNum;
    for (int i = 0; i < count; ++i) {
        // The waits share 0.8 s, so a count of 4 changes every 0.2 s. A count of zero or less
        // skips the loop, and this division with it.
        co_await WaitForSeconds(0.8f / float(count));
        ++value;
        if (!ref) co_return;
        ref->text = Format(str, value);
    }
    if (ref) ref->text = Format(str, endNum);
}

void Utils::ShowGuideTip(const std::string& txt) {
    GameObject* go = UnderRoot2("guide/GuidePanel");
    if (!go) return;
    if (auto* tip = go->GetComponent<GuideTip>()) tip->SetText(txt);
}

void Utils::ShowGuideTip2(const std::string& txt) {
    GameObject* go = UnderRoot2("guide/ShowText");
    if (!go) return;
    if (auto* ctrl = go->GetComponent<ShowTextCtrl>()) ctrl->SetText(txt);
    // Sits 50 units below the parent's centre, whatever position the template was built with.
    go->transform.SetLocalPosition({0, -50, 0});
}

GameObject* Utils::ShowVideoLoad() {
    return UnderRoot2("guide/VideoLoad");
}

GameObject* Utils::ShowBuyLoad() {
    return UnderRoot2("guide/GuideBuy");
}

Routine Utils::FlyCoin(Vec3 pos, int num) {
    return Fly(pos, num, {"game_prefabs/coin", EventTag::ChangeCoin, true});
}

Routine Utils::FlyExp(Vec3 pos, int num) {
    return Fly(pos, num, {"game_prefabs/expobj", EventTag::ChangeExp, false});
}

int Utils::GetWeekOfYear(const DateTime& date) {
    // The week rule comes from the current culture, so the same date can give different numbers
    // under different cultures.
    return Culture::Current().WeekOfYear(date);
}

int Utils::GetMonthOfYear(const DateTime& date) {
    return date.Month();
}

int Utils::ContnueDays(const DateTime& dateTime1, const DateTime& dateTime2) {
    // Dropping the time of day first makes 2 May 00:10 against 1 May 23:50 one day, though only 20
    // minutes lie between. The result is negative when dateTime1 is the earlier date.
    int days = (dateTime1.Date() - dateTime2.Date()).Days();
    DebugMgr::Log(" allDate.Days " + std::to_string(days));
    return days;
}

int Utils::ContnueTime(const DateTime& dateTime, int year, int month, int day) {
    return (dateTime.Date() - DateTime(year, month, day)).Days();
}

float Utils::NarrowScreenScale() {
    float w = float(Screen::width()), h = float(Screen::height());
    // A screen without a size yet gives 1, which also keeps the division below away from zero.
    if (w <= 0 || h <= 0) return 1;
    // 0.5625 is 720 / 1280. A 1080 x 2400 screen has 0.45 and gets 1080 * 1280 / (2400 * 720) =
    // 0.8; wider screens are never enlarged.
    return w / h < 0.5625f ? w * 1280 / (h * 720) : 1;
}
