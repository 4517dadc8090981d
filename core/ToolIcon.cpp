/*
 * Swaps an icon's picture while it is scaled down to nothing, then grows it back. One coroutine
 * does so endlessly, the other for a set number of steps. Both fetch the image again after each
 * wait, since it may have been destroyed meanwhile, and end quietly if so.
 */
#include "core/ToolIcon.h"

#include <algorithm>

#include "core/DebugMgr.h"
#include "engine/Tween.h"

using namespace engine;

void ToolIcon::OnEnable() {
    if (rolling) StartRollImage();
}

void ToolIcon::StartRollImage() {
    StartCoroutine(RollImage());
}

void ToolIcon::StartRollIndex(int index) {
    StartCoroutine(SetRollIndex(index));
}

Routine ToolIcon::RollImage() {
    // Without pictures there is nothing to cycle (and no picture 0 to show).
    if (iconSprs.empty() || !image) {
        MyFramework::DebugMgr::LogWarning("ToolIcon: no pictures to cycle on " + gameObject()->Path());
        co_return;
    }
    size_t index = 0;
    while (true) {
        // Wraps to the first picture after the last; each one takes 0.7 s in all.
        if (index >= iconSprs.size()) index = 0;
        Image* img = image.Get();
        if (!img) co_return;
        DOScale(img->gameObject(), 0.0f, 0.1f);
        co_await WaitForSeconds(0.1f);
        if (!(img = image.Get())) co_return;
        img->sprite = iconSprs[index];
        DOScale(img->gameObject(), 1.0f, 0.1f);
        co_await WaitForSeconds(0.6f);
        ++index;
    }
}

Routine ToolIcon::SetRollIndex(int count) {
    if (iconSprs.empty() || !image) {
        MyFramework::DebugMgr::LogWarning("ToolIcon: no pictures to cycle on " + gameObject()->Path());
        co_return;
    }
    // The cycle uses the first three pictures; a shorter list wraps within what it has.
    int kinds = int(std::min<size_t>(3, iconSprs.size()));
    // A count of 5 with three pictures shows 0, 1, 2, 0, 1 and rests on picture 1, at 0.12 s a
    // step. Zero or less changes nothing.
    for (int i = 0; i < count; ++i) {
        Image* img = image.Get();
        if (!img) co_return;
        DOScale(img->gameObject(), 0.0f, 0.05f);
        co_await WaitForSeconds(0.05f);
        if (!(img = image.Get())) co_return;
        img->sprite = iconSprs[size_t(i % kinds)];
        DOScale(img->gameObject(), 1.0f, 0.05f);
        co_await WaitForSeconds(0.07f);
    }
}
