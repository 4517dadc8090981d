/*
 * Keeps one key-to-text table for the chosen language, whose id lives in the save data. The first
 * lookup loads it if nothing has yet, and each load ends by announcing the change.
 */
#include "core/LanguageManager.h"

#include <cstdlib>

#include "core/EventManager.h"
#include "core/EventTags.h"
#include "core/SaveManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

int LanguageManager::DeviceLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // The first variable that is set and not empty decides alone: LC_ALL "en_US.UTF-8" gives 0
        // even when LANG is "zh_CN.UTF-8". Prefixes are compared so that an encoding suffix
        // doesn't matter.
        return s.rfind("zh_CN", 0) == 0 || s.rfind("zh_SG", 0) == 0 || s.rfind("zh_Hans", 0) == 0 ? 1 : 0;
    }
    return 0;
}

void LanguageManager::Init() {
    SaveManager& save = SaveManager::Instance();
    GameProgress& progress = save.GetGameProgress();
    if (!progress.first_load_language) {
        progress.first_load_language = true;
        save.GetSingleData().languageId = DeviceLanguage();
        save.SaveGameData();
    }
    Load(save.GetSingleData().languageId);
}

void LanguageManager::SetLanguage(int languageId) {
    SaveManager::Instance().GetSingleData().languageId = languageId;
    SaveManager::Instance().SaveGameData();
    Load(languageId);
}

void LanguageManager::Load(int languageId) {
    // Cleared first, so a file that can't be read or parsed leaves an empty table and lookups
    // return their keys.
    table_.clear();
    std::string path = languageId == 1 ? "Configs/中文简体" : "Configs/English";
    if (auto text = engine::Resources::LoadText(path)) {
        if (auto parsed = engine::json::Parse(*text, path); parsed && parsed->is_object()) {
            for (auto& [k, v] : parsed->items())
                if (v.is_string()) table_[k] = v.get<std::string>();
        }
    }
    // Set even after a failed load, so lookups don't retry it, and before the event, so a listener
    // asking for text doesn't start Init again.
    loaded_ = true;
    EventManager::Instance().TriggerEvent(EventTag::ON_CHANGE_LANGUAGE);
}

std::string LanguageManager::GetText(const std::string& key) {
    if (!loaded_) Init();
    auto it = table_.find(key);
    return it == table_.end() ? key : it->second;
}
