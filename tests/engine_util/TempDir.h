#pragma once
// A fresh folder under /tmp for one test, removed afterwards; the game's data folder points there, so a
// test never touches the real home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/FileWriter.h"
#include "engine/Files.h"
#include "engine/Prefs.h"

class TempDirTest : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/tilehaven-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        engine::Files::SetDataDir(dir_ + "/data");
        engine::Prefs::Reload();
    }
    void TearDown() override {
        engine::FileWriter::Flush();
        engine::Files::Testing::InjectFault(engine::Files::Testing::Fault::None);
        engine::Prefs::Reload();
        engine::Files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The names in a folder, to see that no temporary file is left behind.
    static std::set<std::string> Names(const std::string& folder) {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            names.insert(e.path().filename());
        return names;
    }

    std::string dir_;
};
