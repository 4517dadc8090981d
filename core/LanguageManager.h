#pragma once
// Key-to-text tables for the two languages ("Configs/English", "Configs/中文简体").
#include <map>
#include <string>

#include "core/BaseSingelton.h"

class LanguageManager : public BaseSingelton<LanguageManager> {
public:
    // Builds the table of the player's language, choosing it from the device on the very first use.
    void Init();
    // The text of a key, or the key itself when the table has none.
    std::string GetText(const std::string& key);
    void SetLanguage(int languageId);
    // The device's language: 1 for simplified Chinese, else 0 (from LANG / LC_ALL).
    static int DeviceLanguage();

private:
    void Load(int languageId);
    std::map<std::string, std::string> table_;
    bool loaded_ = false;
};
