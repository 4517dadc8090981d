#pragma once
// The player's local social profile: the login identity, the user and team record as last known and
// the team-feed bookkeeping, kept whole in "UserConfig.save" beside the main save.
#include <memory>
#include <string>
#include <string_view>

#include "core/BaseSingelton.h"
#include "core/UserInfo.h"
#include "engine/DateTime.h"
#include "engine/nrbf/DateTime.h"
#include "engine/nrbf/Record.h"

struct UserConfig {
    static constexpr std::string_view kNrbfClass = "UserConfig";
    bool firstLogin = false;
    std::shared_ptr<MyTeam::UserInfo> userInfo;
    engine::nrbf::NString token;
    engine::DateTime tokenDate;
    engine::nrbf::ListPtr<int32_t> helpList;
    engine::nrbf::NString teamName;
    engine::nrbf::NString teamLogo;
    engine::nrbf::ListPtr<std::shared_ptr<MyTeam::HelpInfo>> helpInfoList;
    engine::DateTime requestLivesTime;
    engine::DateTime requestPotionTime;
    engine::nrbf::ListPtr<int32_t> orderList;
    NRBF_FIELDS(firstLogin, userInfo, token, tokenDate, helpList, teamName, teamLogo, helpInfoList,
                requestLivesTime, requestPotionTime, orderList)
};

class UserManager : public BaseSingelton<UserManager> {
public:
    static inline const std::string fileName = "UserConfig.save";

    // Boot hook; the profile loads on first use.
    void Init() {}
    // Loads the profile when none is loaded. Never fails: a missing or unreadable file gives a new
    // first-run profile.
    UserConfig& GetUserConfig();
    MyTeam::UserInfo& GetUserInfo();
    // Unused lives that team mates sent; 0 while no profile is loaded (this does not load one).
    int GetTotalHelpCount() const;
    // Hands the whole profile to the file writer; a failed write is logged when it is known and the
    // profile in memory stays as it is. True: the write's outcome comes later.
    bool SaveData();

    void LoadGameData();
    void InitFirstData();
    // One name of "Configs/english_name", picked at random.
    std::string GetEnglishName();

    bool IsLoaded() const { return _userConfig != nullptr; }

private:
    std::shared_ptr<UserConfig> _userConfig;
};
