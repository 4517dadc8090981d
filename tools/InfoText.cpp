/*
 * Collects the lines sent with the debug log event between Awake and OnDestroy, keeping each in
 * arrival order and copying it to one further list if its tag character matches.
 */
#include "tools/InfoText.h"

#include "core/DebugMgr.h"
#include "engine/Log.h"

void InfoText::Awake() {
    EventManager::Instance().AddEventListener(MyFramework::DebugMgr::DEBUG_ADD_LOG, this, &InfoText::AddLog);
}

void InfoText::OnDestroy() {
    EventManager::Instance().RemoveEventListener(MyFramework::DebugMgr::DEBUG_ADD_LOG, this,
                                                 &InfoText::AddLog);
}

void InfoText::AddLog(const EventPayload& payload) {
    File(PayloadAs<std::string>(payload));
}

void InfoText::File(const std::string& line) {
    allList.push_back(line);
    // Reading past the end gives '\0', so a short or empty line matches no tag and stays only in
    // allList.
    auto at = [&line](size_t i) { return i < line.size() ? line[i] : '\0'; };
    if (at(1) == 'L')
        logList.push_back(line);
    else if (at(15) == 'W')
        warningList.push_back(line);
    else if (at(12) == 'E')
        errorList.push_back(line);
    else
        engine::Log::Error("无法添加log信息: " + line);
}
