/*
 * Moves an unreadable file aside and logs the outcome; it returns normally either way, and
 * LoadSaveFile then reports Damaged.
 */
#include "core/SaveFile.h"

namespace save_file_detail {

void KeepDamaged(const std::string& path) {
    std::string target = engine::Files::SetAside(path);
    if (!target.empty())
        engine::Log::Error("the damaged file is kept as " + target + "; the game starts from a new record");
    else
        engine::Log::Error("the damaged file " + path + " could not be moved aside");
}

}  // namespace save_file_detail
