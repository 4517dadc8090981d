#include "team/UserManager.h"

#include <vector>

#include "core/DebugMgr.h"
#include "core/SaveFile.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "team/TeamManager.h"

using MyFramework::DebugMgr;

UserConfig& UserManager::GetUserConfig() {
    if (!_userConfig) LoadGameData();
    if (!_userConfig->helpInfoList)
        _userConfig->helpInfoList = std::make_shared<engine::nrbf::List<std::shared_ptr<MyTeam::HelpInfo>>>();
    return *_userConfig;
}

MyTeam::UserInfo& UserManager::GetUserInfo() {
    if (!_userConfig) LoadGameData();
    return *_userConfig->userInfo;
}

int UserManager::GetTotalHelpCount() const {
    if (!_userConfig || !_userConfig->helpInfoList) return 0;
    int n = 0;
    for (const auto& help : *_userConfig->helpInfoList)
        if (help && help->type == 0 && !help->isUse) ++n;
    return n;
}

void UserManager::LoadGameData() {
    auto load = LoadSaveFile<UserConfig>(fileName);
    if (load.status == SaveFileStatus::Damaged)
        DebugMgr::LogError("UserConfig.save cannot be read; a new profile is made");
    if (load.status != SaveFileStatus::Loaded) {
        InitFirstData();
        return;
    }
    _userConfig = load.record;
    // A file without a user record still gives callers one to read and fill.
    if (!_userConfig->userInfo) _userConfig->userInfo = std::make_shared<MyTeam::UserInfo>();
}

void UserManager::InitFirstData() {
    auto config = std::make_shared<UserConfig>();
    config->userInfo = std::make_shared<MyTeam::UserInfo>();
    config->userInfo->googleId = TeamManager::GetDeviceId();
    config->userInfo->name = GetEnglishName();
    config->userInfo->avatar = std::to_string(engine::Random::Range(0, 6));
    _userConfig = config;
    DebugMgr::Log("new profile: " + *config->userInfo->name);
    SaveData();
}

bool UserManager::SaveData() {
    if (!_userConfig) return true;
    // Handed to the file writer, so the first-run profile costs no frame a disk sync; a failed write
    // is logged when it is known and the previous file stays.
    QueueSaveFile(fileName, *_userConfig, true);
    return true;
}

std::string UserManager::GetEnglishName() {
    auto text = engine::Resources::LoadText("Configs/english_name");
    std::vector<std::string> names;
    if (text) {
        size_t start = 0;
        while (start <= text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::string piece = text->substr(start, end - start);
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            // A blank line (a final line feed) is no name.
            if (!piece.empty()) names.push_back(piece);
            start = end + 1;
        }
    }
    if (names.empty()) {
        DebugMgr::LogError("Configs/english_name holds no names");
        return "";
    }
    return names[size_t(engine::Random::Range(0, int(names.size())))];
}
