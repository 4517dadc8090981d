/*
 * Gives the config readers a readable record name and a common error line for rejected records.
 */
#include "core/ConfigRecords.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace config_detail {

std::string RecordName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so the buffer is released with free; on failure the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void LogBadRecord(const std::string& path, std::string_view record, const std::string& why) {
    engine::Log::Error("config " + path + ": record " + std::string(record) + " " + why +
                       "; using an empty record");
}

}  // namespace config_detail
