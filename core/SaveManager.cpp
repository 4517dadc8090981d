/*
 * Holds the save record, hands out references to its parts and writes it back to disk. The part
 * getters go through saveData(), so the first of them to be called loads the file or makes a new
 * profile. AddCoin, AddTool and the like change memory only; the caller has to ask for a save,
 * while SaveRewardData asks by itself. m_saving and timer_ together describe the one merged save
 * that may be waiting, and both write paths clear them.
 */
#include "core/SaveManager.h"

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/LifeManager.h"
#include "core/SaveFile.h"
#include "core/SaveLimits.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"

SaveManager::SaveManager() {
    // Several of these events may follow one another; the first flush clears m_saving, so the rest
    // write nothing unless a new request came in between.
    host_.SetApplicationListener([this](engine::Engine::AppEvent e) {
        if (e == engine::Engine::AppEvent::FocusLost || e == engine::Engine::AppEvent::Paused ||
            e == engine::Engine::AppEvent::Quit)
            FlushPendingSave();
    });
}

SaveManager::~SaveManager() = default;

std::string SaveManager::FileName() const {
    // "/GameConfig.save" becomes "GameConfig.save". An empty path or a lone "/" is returned as it
    // stands, and the size test comes first so that front() is never called on an empty string.
    return savePath.size() > 1 && savePath.front() == '/' ? savePath.substr(1) : savePath;
}

SaveData& SaveManager::saveData() {
    // LoadGameData ends with a record whether or not a file could be read, so the dereference
    // below holds.
    if (!saveData_) LoadGameData();
    return *saveData_;
}

// Covers the three parts whose getters dereference without a check. bookData and vesmarData are
// left out because their getters create them on demand.
void SaveManager::EnsureParts() {
    // A file from another writer may lack a part; give it an empty one rather than crash.
    if (!saveData_->walletData) saveData_->walletData = std::make_shared<WalletData>();
    if (!saveData_->singleData) saveData_->singleData = std::make_shared<SingleData>();
    if (!saveData_->gameProgress) saveData_->gameProgress = std::make_shared<GameProgress>();
}

WalletData& SaveManager::GetWalletData() {
    return *saveData().walletData;
}
SingleData& SaveManager::GetSingleData() {
    return *saveData().singleData;
}
GameProgress& SaveManager::GetGameProgress() {
    return *saveData().gameProgress;
}

BookData& SaveManager::GetBookData() {
    SaveData& d = saveData();
    if (!d.bookData) d.bookData = std::make_shared<BookData>();
    return *d.bookData;
}

VesmarData& SaveManager::GetVesmarData() {
    SaveData& d = saveData();
    if (!d.vesmarData) d.vesmarData = std::make_shared<VesmarData>();
    return *d.vesmarData;
}

void SaveManager::LoadGameData() {
    auto load = LoadSaveFile<SaveData>(FileName());
    // Any status but Loaded starts a new profile. It exists in memory only until someone asks for
    // a save.
    if (load.status != SaveFileStatus::Loaded) {
        InitFirstGameData();
        return;
    }
    saveData_ = load.record;
    EnsureParts();
    // The file has no checksum: a count or time out of any sane range is brought into it.
    std::vector<std::string> clamped = SaveLimits::Clamp(*saveData_, engine::Clock::Now());
    if (!clamped.empty()) {
        std::string fields;
        for (const std::string& f : clamped) fields += (fields.empty() ? "" : ", ") + f;
        engine::Log::Warning("SaveManager: " + FileName() + " held values out of range, clamped: " + fields);
    }
}

void SaveManager::InitFirstGameData() {
    auto d = std::make_shared<SaveData>();
    d->walletData = std::make_shared<WalletData>();
    d->walletData->coin = 1000;
    d->walletData->energy = 5;
    for (BoosterPtr* slot :
         {&d->walletData->tool_bring_1, &d->walletData->tool_bring_2, &d->walletData->tool_bring_3,
          &d->walletData->tool_game_1, &d->walletData->tool_game_2, &d->walletData->tool_game_3,
          &d->walletData->tool_game_4, &d->walletData->tool_double_reward})
        *slot = std::make_shared<Booster>();
    d->singleData = std::make_shared<SingleData>();
    d->gameProgress = std::make_shared<GameProgress>();
    d->vesmarData = std::make_shared<VesmarData>();
    saveData_ = d;
}

void SaveManager::SaveGameData() {
    engine::Log::Info("goto SaveGameData!");
    if (!engine::ManagerHost::EngineRunning()) {
        // No game clock to wait on (a tool run): write now.
        SaveDataFile();
        return;
    }
    // A save asked for on an engine that has gone since (a new engine in tests) is not pending.
    if (m_saving && host_.IsPending(timer_)) return;
    // Requests at 0, 0.04 and 0.09 s give one write at 0.1 s. It holds the changes of all three,
    // because the record is read when the timer fires, not when the save is asked for.
    m_saving = true;
    timer_ = host_.Schedule(0.1f, [this] { HandOverSaveFile(); });
}

void SaveManager::HandOverSaveFile() {
    // Cleared before the hand-over, so that a change made after it can schedule a save of its own.
    m_saving = false;
    host_.Cancel(timer_);
    timer_ = {};
    if (!saveData_) return;
    ++writes_;
    QueueSaveFile(FileName(), *saveData_);
}

bool SaveManager::SaveDataFile() {
    m_saving = false;
    // This write already contains what the merged save was waiting to store, so its timer is
    // dropped to avoid writing the same record twice.
    host_.Cancel(timer_);
    timer_ = {};
    if (!saveData_) return true;  // nothing loaded, nothing changed
    // Counts attempts: a write that fails below is included.
    ++writes_;
    return WriteSaveFile(FileName(), *saveData_);
}

void SaveManager::FlushPendingSave() {
    if (m_saving) SaveDataFile();
}

void SaveManager::AddCoin(int num) {
    int32_t& coin = GetWalletData().coin;
    // Spending 80 from a balance of 50 ends at 0 with no sign of the shortfall, so a caller has to
    // compare the price with the balance beforehand.
    coin = SaveLimits::SatAdd(coin, num, 0, SaveLimits::kMaxCoin);
}

namespace {
BoosterPtr& Slot(WalletData& w, int type) {
    switch (type) {
        case 1:
            return w.tool_bring_1;
        case 2:
            return w.tool_bring_2;
        case 3:
            return w.tool_bring_3;
        case 4:
            return w.tool_game_1;
        case 5:
            return w.tool_game_2;
        case 6:
            return w.tool_game_3;
        case 7:
            return w.tool_game_4;
        case 10:
            return w.tool_double_reward;
        // The numbers jump from 7 to 10; 8, 9 and any other unknown type land on tool_bring_1.
        default:
            return w.tool_bring_1;
    }
}
}  // namespace

void SaveManager::AddTool(int type, int num) {
    // Keeps unknown types away from Slot's fallback. Type 10 is turned away too, so its count is
    // not changed here.
    if (type < 1 || type > 7) return;
    int32_t& count = GetTool(type).num;
    count = SaveLimits::SatAdd(count, num, 0, SaveLimits::kMaxBooster);
}

Booster& SaveManager::GetTool(int type) {
    BoosterPtr& slot = Slot(GetWalletData(), type);
    if (!slot) slot = std::make_shared<Booster>();  // an old save without this slot
    return *slot;
}

void SaveManager::SetToolUnlimit(int type, int seconds) {
    Booster& b = GetTool(type);
    engine::DateTime now = engine::Clock::Now();
    long long elapsed = (long long)(now - b.unlimitTime).TotalSeconds();
    // A period still running keeps its start and grows: started 600 s ago with 1800 s, plus 900 s,
    // it becomes 2700 s from the same start, which leaves 2100 s. A finished one starts afresh
    // from now.
    if (b.isUnlimit && b.continueCount - elapsed > 0) {
        b.continueCount = SaveLimits::SatAdd(b.continueCount, seconds, 0, SaveLimits::kMaxUnlimitSeconds);
        return;
    }
    b.isUnlimit = true;
    b.unlimitTime = now;
    b.continueCount = SaveLimits::SatAdd(0, seconds, 0, SaveLimits::kMaxUnlimitSeconds);
}

void SaveManager::UseTool(int type, int num) {
    if (GetTool(type).isUnlimit) return;
    AddTool(type, -num);
}

void SaveManager::SaveRewardData(const std::vector<RewardStep>* list) {
    if (list) {
        for (const RewardStep& step : *list) {
            // For boosters the reward type's number is also the slot number. limitLife and Coin
            // are tested first because they are not booster slots. After that the sign decides:
            // -30 gives 1800 s of unlimited use, 3 adds three pieces.
            int type = int(step.type);
            if (step.type == RewardType::limitLife) {
                LifeManager::Instance().SetUnlimit(SaveLimits::UnlimitSecondsOf(step.num));
            } else if (step.type == RewardType::Coin) {
                AddCoin(step.num);
                EventManager::Instance().TriggerEvent(EventTag::ChangeCoin);
            } else if (step.num <= 0) {
                SetToolUnlimit(type, SaveLimits::UnlimitSecondsOf(step.num));
            } else {
                AddTool(type, step.num);
            }
        }
    }
    SaveGameData();
}

void SaveManager::ResetVesmarData() {
    VesmarData& v = GetVesmarData();
    v.passLv = v.passExp = v.getExp = v.pigCoin = 0;
    v.buyGoldPass = false;
    // The lists are emptied in place and may be null in a record that never had them. Nothing is
    // saved here.
    if (v.passFreeClaimList) v.passFreeClaimList->Clear();
    if (v.passGoldClaimList) v.passGoldClaimList->Clear();
}
