#pragma once
// The shared toolkit of the game's screens: pop-in and shrink-out scales, fades, count-up texts,
// toasts and waiting panels, coin and experience fly-ins, calendar helpers and the recursive scale of
// particle effects. Routines (count-ups, fly-ins) are started by the caller on one of its own
// components and stop with it; tweens run on their own.
#include <functional>
#include <string>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

class Utils {
public:
    // Shown at scale 0, after tt seconds up to 1.1 * scale and back to scale, 0.2 s each.
    static void PopScale(engine::GameObject* node, float tt, float scale = 1);
    // The same with 1.04 * scale and 0.15 s steps.
    static void PopScaleSoon(engine::GameObject* node, float tt, float scale = 1);
    static void PopScale2(engine::GameObject* node, float scale);
    static void PopScale3(engine::GameObject* node, float tt);
    // From startScale to endScale over tt seconds, out-back with overshoot 0.9.
    static void PopScale4(engine::GameObject* node, float startScale, float endScale, float tt);
    // After tt seconds to 1.1 and then 0, 0.2 s each; the node stays active.
    static void HideScale(engine::GameObject* node, float tt);

    static engine::SequenceRef DoFade(engine::CanvasGroup* node, float startFade, float endFade,
                                      float durTime, float delayTime,
                                      std::function<void()> complete = nullptr);
    static void DoFade(engine::Text* node, float startFade, float endFade, float durTime, float delayTime,
                       std::function<void()> complete = nullptr);

    // The same uniform scale on node and every descendant (nested levels multiply).
    static void SetLiziScale(engine::GameObject* node, float scale);

    // str holds one placeholder, as "{0}" or "x{0}".
    static engine::Routine RollNumber(engine::Text* text, std::string str, int startNum, int endNum);
    static engine::Routine RollNumber2(engine::Text* text, std::string str, int startNum, int endNum);

    // Under Global::UIRoot2, after the button sound with its vibration.
    static void ShowGuideTip(const std::string& txt);
    static void ShowGuideTip2(const std::string& txt);
    static engine::GameObject* ShowVideoLoad();
    static engine::GameObject* ShowBuyLoad();

    // Icons flying to the HUD; the balance is already credited, the event lets the counter catch up.
    static engine::Routine FlyCoin(engine::Vec3 pos, int num);
    static engine::Routine FlyExp(engine::Vec3 pos, int num);

    static int GetWeekOfYear(const engine::DateTime& date);
    static int GetMonthOfYear(const engine::DateTime& date);
    // Calendar days from the date of dateTime2 to the date of dateTime1 (times of day ignored).
    static int ContnueDays(const engine::DateTime& dateTime1, const engine::DateTime& dateTime2);
    static int ContnueTime(const engine::DateTime& dateTime, int year, int month, int day);

    // Fit of screens drawn for 720 x 1280 on a narrower screen: w*1280/(h*720) below 0.5625, else 1.
    static float NarrowScreenScale();
};
