/*
 * Shows the lives and keeps the refill going. Start credits what was earned since the saved time,
 * then Tick runs once a second and either counts down the unlimited period or the next life. The
 * fields here mirror the save data, so OnUpdateLife copies them again whenever lives change
 * elsewhere. Times are whole seconds from LifeManager's clock.
 */
#include "core/LifeMgr.h"

#include "core/CoreHooks.h"
#include "core/EventTags.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"
#include "engine/Format.h"

// A reference, not a copy: raising the cap in Start also raises it for LifeManager.
int& LifeMgr::Max_Life = LifeRules::Max_Life;

namespace {
std::string Clock2(int64_t seconds) {
    // Minutes don't wrap into hours, so 3600 seconds show as 60:00.
    return engine::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60);
}
std::string Clock3(int64_t seconds) {
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
}  // namespace

void LifeMgr::ShowUnlimited(bool on) {
    if (auto* o = unlimitObj.Get()) o->SetActive(on);
    if (auto* t = lifeTxt.Get()) t->gameObject()->SetActive(!on);
    isUnlimit = on;
}

void LifeMgr::SetTime(const std::string& s) {
    if (auto* t = timeTxt.Get()) t->text = s;
}

void LifeMgr::SetLife(int n) {
    if (auto* t = lifeTxt.Get()) t->text = engine::Format("{0}", n);
}

void LifeMgr::Start() {
    SaveManager& save = SaveManager::Instance();
    SingleData& d = save.GetSingleData();
    WalletData& w = save.GetWalletData();
    // Comes before any comparison with the cap, or a pass owner's refill would stop at 5.
    if (save.GetVesmarData().buyGoldPass) Max_Life = 8;

    int64_t now = LifeManager::NowSeconds();
    isUnlimit = d.unlimitOpen;
    if (isUnlimit) {
        // Start plus length minus now: a period of 1800 seconds begun 600 seconds ago has 1200
        // left.
        int64_t remaining = d.unlimitNum + d.unlimitTime - now;
        if (remaining <= 0) {
            ShowUnlimited(false);
            LifeManager::Instance().ResetUnlimit();
        } else {
            ShowUnlimited(true);
            SetTime(Clock3(remaining));
        }
    }

    life = w.energy;
    lastTime = LifeManager::ToSeconds(d.lastTime);
    // Lives above the cap are kept, and no refill is worked out for them.
    if (life > Max_Life) {
        SetTime("Full");
    } else {
        if (lastTime > now) {
            // The device clock was set back: the period starts again now rather than taking lives.
            lastTime = now;
            d.lastTime = engine::Clock::Now();
        }
        // With 1 life, a cap of 5 and 3000 seconds gone, 2 lives are earned and 600 seconds are
        // left over. The saved time moves on by 2400, not to now, so those 600 still count and the
        // countdown starts at 600.
        int64_t elapsed = now - lastTime;
        int64_t earned = elapsed / COUNT_TIME;
        int64_t rest = elapsed % COUNT_TIME;
        // Compared in 64 bits before the cast below, so a very long absence ends at the cap
        // instead of overflowing.
        if (life + earned >= Max_Life) {
            life = Max_Life;
            SetTime("Full");
        } else {
            life += int(earned);
            lastTime += earned * COUNT_TIME;
            d.lastTime = d.lastTime.AddSeconds(double(earned * COUNT_TIME));
            totalTime = int(COUNT_TIME - rest);
            SetTime(Clock2(totalTime));
        }
    }
    SetLife(life);
    if (life != w.energy) {
        w.energy = life;
        save.SaveGameData();
    }

    OnUpdateFreeLivesNum({});
    // Also restores the unlimited time, which the refill part above may have overwritten.
    Tick();  // the first tick comes at once
    InvokeRepeating([this] { Tick(); }, 1, 1);
    EventManager::Instance().AddEventListener(EventTag::OnUpdateLife, this, &LifeMgr::OnUpdateLife);
    EventManager::Instance().AddEventListener(EventTag::OnUpdateFreeLivesNum, this,
                                              &LifeMgr::OnUpdateFreeLivesNum);
    subscribed_ = true;
}

void LifeMgr::OnDestroy() {
    // Destroyed before Start finished, there are no listeners to remove.
    if (!subscribed_) return;
    EventManager::Instance().RemoveEventListener(EventTag::OnUpdateLife, this, &LifeMgr::OnUpdateLife);
    EventManager::Instance().RemoveEventListener(EventTag::OnUpdateFreeLivesNum, this,
                                                 &LifeMgr::OnUpdateFreeLivesNum);
}

void LifeMgr::OnUpdateFreeLivesNum(const EventPayload&) {
    auto* badge = m_freeLivesNumText.Get();
    if (!badge) return;
    // The hook may be unset, which counts as none and hides the badge.
    int n = CoreHooks::helpCount ? CoreHooks::helpCount() : 0;
    badge->text = engine::Format("{0}", n);
    badge->gameObject()->SetActive(n != 0);
}

void LifeMgr::OnUpdateLife(const EventPayload&) {
    SaveManager& save = SaveManager::Instance();
    life = save.GetWalletData().energy;
    // Read again because UseLife restarts the period when lives drop from the cap.
    lastTime = LifeManager::ToSeconds(save.GetSingleData().lastTime);
    SetLife(life);
    if (life >= Max_Life) SetTime("Full");
}

void LifeMgr::Tick() {
    SaveManager& save = SaveManager::Instance();
    SingleData& d = save.GetSingleData();
    int64_t now = LifeManager::NowSeconds();
    if (d.unlimitOpen) {
        if (!isUnlimit) ShowUnlimited(true);
        unlimitNum = d.unlimitNum;
        unlimitTime = d.unlimitTime;
        int64_t remaining = unlimitNum + unlimitTime - now;
        // Exactly one hour already takes the shorter form, 60:00.
        if (remaining > 3600) {
            SetTime(Clock3(remaining));
            return;
        }
        if (remaining > 0) {
            SetTime(Clock2(remaining));
            return;
        }
        // The period has just run out; the refill countdown resumes with the next tick.
        ShowUnlimited(false);
        LifeManager::Instance().ResetUnlimit();
    } else {
        if (isUnlimit) ShowUnlimited(false);
        if (life == Max_Life) {
            // nothing more this tick
        } else if (life > Max_Life) {
            SetLife(life);
            SetTime("Full");
            return;
        } else {
            // At exactly 1200 seconds this is 0 and shows 00:00; the life is credited once it goes
            // below zero, and a new period starts from now.
            int64_t left = COUNT_TIME + lastTime - now;
            if (left < 0) {
                life += 1;
                SetLife(life);
                lastTime = now;
                d.lastTime = engine::Clock::Now();
                save.GetWalletData().energy = life;
            } else {
                totalTime = int(left);
                SetTime(Clock2(left));
                SetLife(life);
            }
        }
    }
    // Also reached after a credit or the end of an unlimited period, so the old countdown doesn't
    // stay on screen when lives are at the cap.
    if (life == Max_Life) SetTime("Full");
}
