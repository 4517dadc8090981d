#pragma once
// The pattern every save file follows: one record graph per file in the persistent data folder,
// read whole and written whole. Writes go to a temporary file that replaces the old one only when it
// is complete, so a crash or a full disk never leaves half a save behind. The game's own saves are
// handed to the file writer (QueueSaveFile), so no frame waits for the disk; a load after a save
// waits for that save's write and reads the new file.
#include <memory>
#include <string>

#include "engine/FileWriter.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

enum class SaveFileStatus { Loaded, Missing, Damaged };

template <class T>
struct SaveFileLoad {
    SaveFileStatus status = SaveFileStatus::Missing;
    std::shared_ptr<T> record;  // set when Loaded
};

namespace save_file_detail {
// Moves an unreadable file out of the way (engine::Files::SetAside: "GameConfig.save.bad", the older
// copies ".bad1", ...), so that the first-run record written later never destroys what the player had.
void KeepDamaged(const std::string& path);
}  // namespace save_file_detail

// `fileName` is relative to the data folder, e.g. "GameConfig.save".
template <class T>
SaveFileLoad<T> LoadSaveFile(const std::string& fileName) {
    SaveFileLoad<T> out;
    std::string path = engine::Files::DataPath(fileName);
    if (!engine::Files::Exists(path)) return out;
    auto bytes = engine::Files::ReadAll(path);
    if (!bytes) {
        engine::Log::Error(fileName + ": cannot be read");
        save_file_detail::KeepDamaged(path);
        out.status = SaveFileStatus::Damaged;
        return out;
    }
    auto result = engine::nrbf::Read<T>(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!result.value) {
        engine::Log::Error(fileName + ": " + result.error);
        save_file_detail::KeepDamaged(path);
        out.status = SaveFileStatus::Damaged;
        return out;
    }
    out.status = SaveFileStatus::Loaded;
    out.record = result.value;
    return out;
}

// Writes now and waits for the disk (tests, tools, and saves that must be on disk before going on).
// `logSuccess`: the feature files log each write; the player's record, written often, does not.
template <class T>
bool WriteSaveFile(const std::string& fileName, const T& record, bool logSuccess = false) {
    std::vector<uint8_t> bytes = engine::nrbf::Write(record);
    std::string path = engine::Files::DataPath(fileName);
    if (!engine::Files::WriteAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        engine::Log::Error(fileName + ": the save could not be written; the previous file is kept");
        return false;
    }
    if (logSuccess) engine::Log::Info(fileName + " saved");
    return true;
}

// Serialises the record now and hands the bytes to the file writer; returns at once. A failed write is
// logged on the main thread when it is known, and the previous file is kept.
template <class T>
void QueueSaveFile(const std::string& fileName, const T& record, bool logSuccess = false) {
    std::vector<uint8_t> bytes = engine::nrbf::Write(record);
    engine::FileWriter::Write(
        engine::Files::DataPath(fileName), std::string(bytes.begin(), bytes.end()),
        [fileName, logSuccess](bool ok) {
            if (!ok)
                engine::Log::Error(fileName + ": the save could not be written; the previous file is kept");
            else if (logSuccess)
                engine::Log::Info(fileName + " saved");
        });
}
