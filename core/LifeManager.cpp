/*
 * Changes the lives and the unlimited period held in the save data. Changes to the number of lives
 * raise OnUpdateLife so that the counter redraws; the unlimited period raises nothing, and the
 * counter notices it on its next tick. While that period is open, lives are neither added nor
 * spent.
 */
#include "core/LifeManager.h"

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/SaveLimits.h"
#include "core/SaveManager.h"
#include "engine/Clock.h"

int64_t LifeManager::ToSeconds(const engine::DateTime& t) {
    return t.Ticks() / engine::TimeSpan::TicksPerSecond;
}
int64_t LifeManager::NowSeconds() {
    return ToSeconds(engine::Clock::Now());
}

void LifeManager::AddLife(int num) {
    SaveManager& s = SaveManager::Instance();
    if (s.GetSingleData().unlimitOpen) return;
    WalletData& w = s.GetWalletData();
    w.energy = std::min(SaveLimits::SatAdd(w.energy, num, 0, SaveLimits::kMaxLives), LifeRules::Max_Life);
    EventManager::Instance().TriggerEvent(EventTag::OnUpdateLife);
}

void LifeManager::RestoreMaxLife() {
    // An open unlimited period counts as full, so the stored lives stay as they are during it.
    if (IsFullLife()) return;
    SaveManager::Instance().GetWalletData().energy = LifeRules::Max_Life;
    EventManager::Instance().TriggerEvent(EventTag::OnUpdateLife);
}

void LifeManager::UseLife(int num) {
    SaveManager& s = SaveManager::Instance();
    if (s.GetSingleData().unlimitOpen) return;
    WalletData& w = s.GetWalletData();
    // Tested before the subtraction: going from 5 to 4 with a cap of 5 starts the refill period,
    // while going from 4 to 3 leaves the running one alone.
    if (w.energy >= LifeRules::Max_Life) s.GetSingleData().lastTime = engine::Clock::Now();
    // Widened before negating, since the negative of the smallest int doesn't fit an int.
    w.energy = SaveLimits::SatAdd(w.energy, -int64_t(num), 0, SaveLimits::kMaxLives);
    EventManager::Instance().TriggerEvent(EventTag::OnUpdateLife);
}

void LifeManager::SetUnlimit(int seconds) {
    SingleData& d = SaveManager::Instance().GetSingleData();
    // An open period keeps its start and just grows: 600 seconds followed by 300 more end 900
    // seconds after the first start.
    if (!d.unlimitOpen) {
        d.unlimitOpen = true;
        d.unlimitTime = NowSeconds();
    }
    d.unlimitNum = SaveLimits::SatAdd(d.unlimitNum, seconds, 0, SaveLimits::kMaxUnlimitSeconds);
}

void LifeManager::ResetUnlimit() {
    SingleData& d = SaveManager::Instance().GetSingleData();
    d.unlimitOpen = false;
    // Must be zeroed, because SetUnlimit adds to whatever length is left here.
    d.unlimitNum = 0;
}

bool LifeManager::IsFullLife() {
    SaveManager& s = SaveManager::Instance();
    return s.GetSingleData().unlimitOpen || s.GetWalletData().energy >= LifeRules::Max_Life;
}

bool LifeManager::IsNoEnoughLife() {
    SaveManager& s = SaveManager::Instance();
    return !s.GetSingleData().unlimitOpen && s.GetWalletData().energy <= 0;
}
