// The developer text cipher: the published AES test vector, answers of a reference tool, and every
// refusal (no key, bad key, damaged text).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/EncryptUtils.h"
#include "support/World.h"

namespace {

// Both settings live in the process environment, which outlasts a test. The fixture therefore
// removes them before and after each test, so neither a value from the shell nor one left by an
// earlier test decides a result.
class Encrypt : public test::World {
protected:
    Encrypt() { Unset(); }
    ~Encrypt() override { Unset(); }
    static void Unset() {
        unsetenv(EncryptUtils::kKeySetting);
        unsetenv(EncryptUtils::kIvSetting);
    }
    // The last argument of setenv lets a new value replace the old one; without it the table test
    // below would keep the first row's key.
    static void Set(const char* key, const char* iv) {
        setenv(EncryptUtils::kKeySetting, key, 1);
        setenv(EncryptUtils::kIvSetting, iv, 1);
    }
};

// Takes two digits at a time, so "2b7e" gives 0x2b and 0x7e. A single digit left at the end is
// dropped, and a pair that doesn't start with a hex digit makes std::stoi throw.
std::vector<uint8_t> Hex(const std::string& h) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(uint8_t(std::stoi(h.substr(i, 2), nullptr, 16)));
    return out;
}

TEST_F(Encrypt, CbcMatchesThePublishedAes128Vector) {
    auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    auto iv = Hex("000102030405060708090a0b0c0d0e0f");
    // Two blocks of 16 bytes, so the second one also checks the chaining. The expected result is
    // 32 bytes as well: this call adds no padding.
    auto plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    EXPECT_EQ(EncryptUtils::CbcEncrypt(plain, key.data(), iv.data()),
              Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
}

TEST_F(Encrypt, TextsRoundTripAndMatchAReferenceTool) {
    struct Case {
        const char* plain;
        const char* cipher;  // from a reference implementation with the same key and vector
    };
    Set("0123456789abcdef", "fedcba9876543210");
    // The first text is exactly 16 bytes, yet its cipher decodes to 32, because padding adds a
    // whole block. The second has 17 bytes in UTF-8, as each Chinese character takes three, and
    // also fills two blocks.
    for (Case c : {Case{"Tilehaven save 1", "YtSeWlCzMnAPK62gFXcizaUrDwJDA968ipJZxShRPOo="},
                   Case{"你好, level 12!", "sTkMAqbABF4mv7shbO4WS/L0hprBP0UuAz+hi3E1Z74="}}) {
        EXPECT_EQ(EncryptUtils::EncryptString(c.plain), c.cipher);
        EXPECT_EQ(EncryptUtils::DecryptString(c.cipher), c.plain);
    }
    for (std::string s : {"a", "exactly 16 bytes", "a longer text over several blocks of sixteen"})
        EXPECT_EQ(EncryptUtils::DecryptString(*EncryptUtils::EncryptString(s)), s);
}

TEST_F(Encrypt, WithoutAKeyNothingIsDone) {
    EXPECT_EQ(EncryptUtils::EncryptString("secret"), std::nullopt);
    EXPECT_EQ(EncryptUtils::DecryptString("YtSeWlCzMnAPK62gFXcizaUrDwJDA968ipJZxShRPOo="), std::nullopt);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no key set"));
}

TEST_F(Encrypt, BadKeysAndDamagedTextsAreRefused) {
    struct Case {
        const char* key;
        const char* iv;
        std::string text;
        bool decrypt;
        const char* logged;
    };
    const std::string good = "YtSeWlCzMnAPK62gFXcizaUrDwJDA968ipJZxShRPOo=";
    // Each row breaks one thing. The second vector has 17 characters, "QUJD" is valid base64 but
    // decodes to 3 bytes, less than a block, and "YtSe=lCz" has its padding sign in the middle.
    // The last row is an intact text under another key, which shows only once the padding is
    // checked after decrypting.
    for (const Case& c :
         {Case{"short", "fedcba9876543210", "x", false, "16 bytes"},
          Case{"0123456789abcdef", "fedcba98765432100", "x", false, "16 bytes"},
          Case{"0123456789abcdef", "fedcba9876543210", "", false, "nothing to encrypt"},
          Case{"0123456789abcdef", "fedcba9876543210", "", true, "nothing to decrypt"},
          Case{"0123456789abcdef", "fedcba9876543210", "not base64!", true, "not an encrypted"},
          Case{"0123456789abcdef", "fedcba9876543210", "QUJD", true, "not an encrypted"},
          Case{"0123456789abcdef", "fedcba9876543210", "YtSe=lCz", true, "not an encrypted"},
          Case{"abcdef0123456789", "fedcba9876543210", good, true, "bad padding"}}) {
        SCOPED_TRACE(c.text);
        // Several rows expect the same message, so one left from the row before would let a silent
        // refusal pass.
        log().Clear();
        Set(c.key, c.iv);
        auto r = c.decrypt ? EncryptUtils::DecryptString(c.text) : EncryptUtils::EncryptString(c.text);
        EXPECT_EQ(r, std::nullopt);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logged));
    }
}

}  // namespace
