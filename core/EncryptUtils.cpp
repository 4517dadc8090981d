/*
 * Encrypts text with AES-128 in CBC mode and carries the result as Base64. Encrypt pads the text
 * to whole blocks, chains them through the cipher and encodes the bytes; Decrypt runs the same
 * steps backwards and checks the padding at the end. The block functions work in place on 16 bytes
 * with round keys that are expanded once per message. EncryptString and DecryptString take the key
 * and IV from the environment and pass them on. Failures are logged and come back as nullopt.
 */
#include "core/EncryptUtils.h"

#include <array>
#include <cstdlib>

#include "core/DebugMgr.h"

using MyFramework::DebugMgr;

namespace {

struct Tables {
    std::array<uint8_t, 256> sbox{}, inv{};
    Tables() {
        // The S-box from the multiplicative inverse in GF(2^8) and the affine map, walking the field
        // by powers of 3.
        auto rotl = [](uint8_t x, int s) { return uint8_t((x << s) | (x >> (8 - s))); };
        // p is multiplied by 3 and q divided by 3 in each pass, so q stays the inverse of p. The
        // first pass gives p = 0x03 and q = 0xF6, hence sbox[0x03] = 0x7B. Powers of 3 reach all
        // 255 nonzero bytes before p is 1 again.
        uint8_t p = 1, q = 1;
        do {
            p = uint8_t(p ^ uint8_t(p << 1) ^ ((p & 0x80) ? 0x1B : 0));
            q = uint8_t(q ^ (q << 1));
            q = uint8_t(q ^ (q << 2));
            q = uint8_t(q ^ (q << 4));
            if (q & 0x80) q ^= 0x09;
            sbox[p] = uint8_t(q ^ rotl(q, 1) ^ rotl(q, 2) ^ rotl(q, 3) ^ rotl(q, 4) ^ 0x63);
        } while (p != 1);
        // Zero has no inverse and is no power of 3, so the loop never fills it.
        sbox[0] = 0x63;
        // The S-box is a permutation, so swapping index and value fills every entry of the
        // inverse.
        for (int i = 0; i < 256; ++i) inv[sbox[size_t(i)]] = uint8_t(i);
    }
};
// The tables are built on the first call and shared from then on.
const Tables& T() {
    static const Tables t;
    return t;
}

// Doubles x in the cipher's field: a bit shifted out at the top is folded back with 0x1B, so 0x80
// becomes 0x1B and 0x57 becomes 0xAE.
uint8_t Xtime(uint8_t x) {
    return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1B : 0));
}
// Adds up the doublings of a that the bits of b select; addition is XOR. Mul(0x57, 3) is 0x57 ^
// 0xAE = 0xF9.
uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = Xtime(a);
        b >>= 1;
    }
    return r;
}

using Block = std::array<uint8_t, 16>;
using RoundKeys = std::array<Block, 11>;

// Stretches the 16 key bytes to 176, eleven round keys in a row. Each new 4-byte word is the word
// 16 bytes back XORed with the previous word.
RoundKeys Expand(const uint8_t key[16]) {
    std::array<uint8_t, 176> w{};
    for (int i = 0; i < 16; ++i) w[size_t(i)] = key[i];
    uint8_t rcon = 1;
    for (int i = 16; i < 176; i += 4) {
        uint8_t t[4] = {w[size_t(i - 4)], w[size_t(i - 3)], w[size_t(i - 2)], w[size_t(i - 1)]};
        // The first word of each round key is also rotated by one byte, substituted and mixed with
        // the round constant.
        if (i % 16 == 0) {
            // Saved because t[0] is overwritten before t[3] needs it.
            uint8_t first = t[0];
            t[0] = uint8_t(T().sbox[t[1]] ^ rcon);
            t[1] = T().sbox[t[2]];
            t[2] = T().sbox[t[3]];
            t[3] = T().sbox[first];
            rcon = Xtime(rcon);
        }
        for (int k = 0; k < 4; ++k) w[size_t(i + k)] = uint8_t(w[size_t(i - 16 + k)] ^ t[k]);
    }
    RoundKeys rk{};
    for (int r = 0; r < 11; ++r)
        for (int k = 0; k < 16; ++k) rk[size_t(r)][size_t(k)] = w[size_t(r * 16 + k)];
    return rk;
}

void AddKey(Block& s, const Block& k) {
    for (size_t i = 0; i < 16; ++i) s[i] ^= k[i];
}

// The state is column-major: byte (row r, column c) at 4c + r.
void EncryptBlock(Block& s, const RoundKeys& rk) {
    // The first round key goes in before any round, which is why ten rounds need eleven keys.
    AddKey(s, rk[0]);
    for (int round = 1; round <= 10; ++round) {
        for (auto& b : s) b = T().sbox[b];
        // The row shift moves bytes between columns, so it reads from a copy. Row r moves left by
        // r columns: s[1] takes t[5].
        Block t = s;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) s[size_t(4 * c + r)] = t[size_t(4 * ((c + r) % 4) + r)];
        // The last round leaves out the column mixing; DecryptBlock has to skip the same one.
        if (round != 10)
            for (int c = 0; c < 4; ++c) {
                uint8_t* col = &s[size_t(4 * c)];
                uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = uint8_t(Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3);
                col[1] = uint8_t(a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3);
                col[2] = uint8_t(a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3));
                col[3] = uint8_t(Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2));
            }
        AddKey(s, rk[size_t(round)]);
    }
}

// Undoes EncryptBlock step by step, with the round keys from last to first. The key is removed
// before the columns are unmixed because encryption added it after mixing them.
void DecryptBlock(Block& s, const RoundKeys& rk) {
    AddKey(s, rk[10]);
    for (int round = 9; round >= 0; --round) {
        // The opposite shift, to the right: s[5] takes t[1].
        Block t = s;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) s[size_t(4 * ((c + r) % 4) + r)] = t[size_t(4 * c + r)];
        for (auto& b : s) b = T().inv[b];
        AddKey(s, rk[size_t(round)]);
        if (round != 0)
            for (int c = 0; c < 4; ++c) {
                uint8_t* col = &s[size_t(4 * c)];
                uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                // The factors 14, 11, 13 and 9 form the inverse of the 2, 3, 1, 1 matrix used in
                // encryption.
                col[0] = uint8_t(Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9));
                col[1] = uint8_t(Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13));
                col[2] = uint8_t(Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11));
                col[3] = uint8_t(Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14));
            }
    }
}

// Lengths count bytes, so a non-ASCII character in UTF-8 takes up more than one of the 16.
bool KeyUsable(std::string_view key, std::string_view iv) {
    if (key.size() != 16 || iv.size() != 16) {
        DebugMgr::LogError("EncryptUtils: the key and the IV must be 16 bytes each");
        return false;
    }
    return true;
}

// The settings, or nullopt (logged) when either is absent.
std::optional<std::pair<std::string, std::string>> Settings() {
    const char* key = std::getenv(EncryptUtils::kKeySetting);
    const char* iv = std::getenv(EncryptUtils::kIvSetting);
    // A variable that is set but empty counts as absent.
    if (!key || !*key || !iv || !*iv) {
        DebugMgr::LogError(std::string("EncryptUtils: no key set (") + EncryptUtils::kKeySetting + ", " +
                           EncryptUtils::kIvSetting + "); nothing encrypted or decrypted");
        return std::nullopt;
    }
    return std::pair{std::string(key), std::string(iv)};
}

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// Takes whole blocks only: bytes after the last full block are left out, so the caller pads first.
std::vector<uint8_t> EncryptUtils::CbcEncrypt(const std::vector<uint8_t>& padded, const uint8_t key[16],
                                              const uint8_t iv[16]) {
    RoundKeys rk = Expand(key);
    Block chain;
    for (size_t i = 0; i < 16; ++i) chain[i] = iv[i];
    std::vector<uint8_t> out;
    for (size_t off = 0; off + 16 <= padded.size(); off += 16) {
        Block b;
        for (size_t i = 0; i < 16; ++i) b[i] = uint8_t(padded[off + i] ^ chain[i]);
        EncryptBlock(b, rk);
        out.insert(out.end(), b.begin(), b.end());
        // Each block is XORed with the ciphertext before it, the first one with the IV.
        chain = b;
    }
    return out;
}

// Turns three bytes into four 6-bit symbols, with '=' for missing input bytes: the single byte
// 0x4D becomes "TQ==".
std::string EncryptUtils::Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> EncryptUtils::Base64Decode(std::string_view text) {
    // Line breaks and spaces are not skipped; they fail the alphabet lookup below. Empty text
    // passes and gives an empty vector.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int v;
            if (c == '=') {
                // Padding only at the very end, and only in the last two places.
                if (i + 4 != text.size() || k < 2) return std::nullopt;
                ++pad;
                v = 0;
            } else {
                // A symbol after padding, as in "TQ=A", is rejected.
                if (pad) return std::nullopt;
                const char* at = nullptr;
                for (const char* a = kAlphabet; *a; ++a)
                    if (*a == c) at = a;
                if (!at) return std::nullopt;
                v = int(at - kAlphabet);
            }
            n = (n << 6) | uint32_t(v);
        }
        // Each '=' takes away one output byte, so "TQ==" gives back only 0x4D.
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return out;
}

std::optional<std::string> EncryptUtils::Encrypt(std::string_view plainText, std::string_view key,
                                                 std::string_view iv) {
    if (plainText.empty()) {
        DebugMgr::LogError("EncryptUtils: nothing to encrypt");
        return std::nullopt;
    }
    if (!KeyUsable(key, iv)) return std::nullopt;
    std::vector<uint8_t> data(plainText.begin(), plainText.end());
    // 5 bytes get 11 bytes of value 11, and a full 16 get another 16 of value 16. There is always
    // at least one padding byte, so Decrypt can rely on the last byte being a length.
    size_t pad = 16 - data.size() % 16;
    data.insert(data.end(), pad, uint8_t(pad));
    auto cipher = CbcEncrypt(data, reinterpret_cast<const uint8_t*>(key.data()),
                             reinterpret_cast<const uint8_t*>(iv.data()));
    return Base64Encode(cipher);
}

std::optional<std::string> EncryptUtils::Decrypt(std::string_view cipherStr, std::string_view key,
                                                 std::string_view iv) {
    if (cipherStr.empty()) {
        DebugMgr::LogError("EncryptUtils: nothing to decrypt");
        return std::nullopt;
    }
    if (!KeyUsable(key, iv)) return std::nullopt;
    auto bytes = Base64Decode(cipherStr);
    // At least one whole block is required, so the last output byte read below exists.
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) {
        DebugMgr::LogError("EncryptUtils: the text is not an encrypted message");
        return std::nullopt;
    }
    RoundKeys rk = Expand(reinterpret_cast<const uint8_t*>(key.data()));
    Block chain;
    for (size_t i = 0; i < 16; ++i) chain[i] = uint8_t(iv[i]);
    std::string out;
    for (size_t off = 0; off < bytes->size(); off += 16) {
        Block b, c;
        // b is decrypted in place, while c keeps the ciphertext that the next block is chained to.
        for (size_t i = 0; i < 16; ++i) c[i] = b[i] = (*bytes)[off + i];
        DecryptBlock(b, rk);
        for (size_t i = 0; i < 16; ++i) out += char(b[i] ^ chain[i]);
        chain = c;
    }
    uint8_t pad = uint8_t(out.back());
    bool padOk = pad >= 1 && pad <= 16;
    // The range was checked first, so this never reads before the start of the text. All padding
    // bytes must hold the same value.
    for (size_t i = 0; padOk && i < pad; ++i) padOk = uint8_t(out[out.size() - 1 - i]) == pad;
    if (!padOk) {
        DebugMgr::LogError("EncryptUtils: wrong key or damaged message (bad padding)");
        return std::nullopt;
    }
    out.resize(out.size() - pad);
    return out;
}

std::optional<std::string> EncryptUtils::EncryptString(const std::string& plainText) {
    // The settings are read on each call, so none are cached here.
    auto s = Settings();
    if (!s) return std::nullopt;
    return Encrypt(plainText, s->first, s->second);
}

std::optional<std::string> EncryptUtils::DecryptString(const std::string& cipherStr) {
    auto s = Settings();
    if (!s) return std::nullopt;
    return Decrypt(cipherStr, s->first, s->second);
}
