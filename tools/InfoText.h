#pragma once
// The on-screen log console's line store: every line the log facade sends, filed by its prefix.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/GameObject.h"

class InfoText : public engine::Component {
public:
    std::vector<std::string> allList;
    std::vector<std::string> logList;
    std::vector<std::string> warningList;
    std::vector<std::string> errorList;

    void Awake() override;
    void OnDestroy() override;
    void AddLog(const EventPayload& payload);
    // Files one line: 'L' at position 1 is a log line, else 'W' at 15 a warning, else 'E' at 12 an error.
    void File(const std::string& line);
};
