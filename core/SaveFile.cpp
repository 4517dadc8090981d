#include "core/SaveFile.h"

namespace save_file_detail {

void KeepDamaged(const std::string& path) {
    std::string target = path + ".bad";
    for (int i = 1; engine::Files::Exists(target) && i < 1000; ++i)
        target = path + ".bad" + std::to_string(i);
    if (engine::Files::Rename(path, target))
        engine::Log::Error("the damaged file is kept as " + target + "; the game starts from a new record");
    else
        engine::Log::Error("the damaged file " + path + " could not be moved aside");
}

}  // namespace save_file_detail
