#pragma once
// Keeps the player's save record in memory, loads it on first use, merges the save requests of
// 0.1 s into one write, and does the wallet bookkeeping that many screens share.
#include <memory>
#include <string>
#include <vector>

#include "core/BaseSingelton.h"
#include "core/ConfigRecords.h"
#include "core/SaveData.h"
#include "engine/ManagerHost.h"
#include "engine/Timers.h"

class SaveManager : public BaseSingelton<SaveManager> {
public:
    std::string savePath = "/GameConfig.save";
    bool m_saving = false;

    WalletData& GetWalletData();
    SingleData& GetSingleData();
    GameProgress& GetGameProgress();
    SaveData& saveData();
    // Put in (not saved) when the record has none.
    BookData& GetBookData();
    VesmarData& GetVesmarData();

    void LoadGameData();
    void InitFirstGameData();
    // Asks for a save: one write 0.1 s of game time after the first unanswered request, handed to the
    // file writer so that the frame does not wait for the disk.
    void SaveGameData();
    // Writes the whole record now and waits for the disk; false (logged) when the write failed.
    bool SaveDataFile();
    // Writes a pending merged save at once (the game is quitting or going to the background).
    void FlushPendingSave();

    void AddCoin(int num);
    void AddTool(int type, int num);
    Booster& GetTool(int type);
    void SetToolUnlimit(int type, int seconds);
    void UseTool(int type, int num);
    // Grants every line by the reward rule, then asks for one save. A null list grants nothing.
    void SaveRewardData(const std::vector<RewardStep>* list);
    void SaveRewardData(const std::vector<RewardStep>& list) { SaveRewardData(&list); }
    void ResetVesmarData();

    bool IsLoaded() const { return saveData_ != nullptr; }
    // Number of saves written or handed to the file writer since the manager was made (for tests and
    // the debug panel).
    int writeCount() const { return writes_; }

    SaveManager();
    ~SaveManager();

private:
    std::string FileName() const;
    // The merged save: serialised now, written by the file writer.
    void HandOverSaveFile();
    void EnsureParts();
    std::shared_ptr<SaveData> saveData_;
    // The merged save's timer and the flush on going to the background run on the current engine.
    engine::ManagerHost host_;
    engine::TimerHandle timer_;
    int writes_ = 0;
};
