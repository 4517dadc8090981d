/*
 * Builds a device identifier on first request and keeps it in a static, so later calls in the run
 * return the same string. An override set for tests wins over it but leaves the cached value
 * untouched.
 */
#include "engine/SystemInfo.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/Log.h"

namespace engine::SystemInfo {

namespace {
std::string g_override;
std::string g_cached;

uint64_t Fnv1a(const std::string& s, uint64_t seed) {
    uint64_t h = seed;
    // Unsigned, so bytes above 127 are not sign-extended into the upper bits of the hash.
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string Hex128(uint64_t a, uint64_t b) {
    // 32 hex digits and the terminating zero.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        // A missing, empty or shorter id moves on to the next path.
        if (in && std::getline(in, id) && id.size() >= 16) return id;
    }
    return {};
}
}  // namespace

std::string deviceUniqueIdentifier() {
    if (!g_override.empty()) return g_override;
    if (!g_cached.empty()) return g_cached;
    std::string machine = ReadMachineId();
    if (!machine.empty()) {
        // Keyed by the game so that the raw machine id never leaves the machine.
        std::string keyed = "tilehaven-device:" + machine;
        // Two seeds over the same text give two 64-bit halves, the same on each run.
        g_cached = Hex128(Fnv1a(keyed, 0xcbf29ce484222325ull), Fnv1a(keyed, 0x84222325cbf29ce4ull));
    } else {
        std::random_device rd;
        uint64_t a = (uint64_t(rd()) << 32) | rd(), b = (uint64_t(rd()) << 32) | rd();
        g_cached = Hex128(a, b);
        Log::Warning("SystemInfo: this system has no machine id; the device id is new for this run");
    }
    return g_cached;
}

namespace Testing {
void SetDeviceUniqueIdentifier(const std::string& id) {
    g_override = id;
}
}  // namespace Testing

}  // namespace engine::SystemInfo
