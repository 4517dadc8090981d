#pragma once
// A short mono 16-bit PCM clip for sound tests (the game ships no sound files).
#include <cstdint>
#include <fstream>
#include <string>

namespace test {

inline void WriteWav(const std::string& path, int rate, float seconds) {
    int frames = int(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + frames * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(uint16_t(int16_t((i % 50) * 200 - 5000)));
}

}  // namespace test
