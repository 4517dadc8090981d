/*
 * Checks that the first use of the texts takes the device's language and writes it to the save,
 * and that the save decides from then on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/LanguageManager.h"
#include "core/SaveManager.h"
#include "support/World.h"

namespace {

class Language : public test::World {
protected:
    Language() {
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared to let LANG alone
        // stand for the device.
        setenv("LANG", "zh_CN.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
};

TEST_F(Language, FirstUseFollowsTheDeviceThenTheSave) {
    LanguageManager& l = LanguageManager::Instance();
    EXPECT_EQ(l.GetText("play"), "开始");
    EXPECT_EQ(SaveManager::Instance().GetSingleData().languageId, 1);
    EXPECT_TRUE(SaveManager::Instance().GetGameProgress().first_load_language);
    EXPECT_EQ(l.GetText("no_such_key"), "no_such_key");
    // A later run keeps the saved choice whatever the device says.
    setenv("LANG", "en_US.UTF-8", 1);
    // Stands for a new run; `l` was bound before this and is not used again.
    LanguageManager::ResetForTests();
    EXPECT_EQ(LanguageManager::Instance().GetText("play"), "开始");
    LanguageManager::Instance().SetLanguage(0);
    EXPECT_EQ(LanguageManager::Instance().GetText("play"), "Play");
}

}  // namespace
