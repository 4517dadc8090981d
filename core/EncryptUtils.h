#pragma once
// Developer tool: AES-128 in CBC mode with PKCS#7 padding over UTF-8 text, as Base64. The key and
// the initialisation vector are never built in: they come from the environment
// (TILEHAVEN_ENCRYPT_KEY, TILEHAVEN_ENCRYPT_IV, 16 characters each); without them nothing is done.
// Every failure is a logged error and an empty result.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EncryptUtils {
public:
    static inline const char* kKeySetting = "TILEHAVEN_ENCRYPT_KEY";
    static inline const char* kIvSetting = "TILEHAVEN_ENCRYPT_IV";

    static std::optional<std::string> EncryptString(const std::string& plainText);
    static std::optional<std::string> DecryptString(const std::string& cipherStr);

    // The same with the key and vector given (16 bytes each).
    static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view key,
                                              std::string_view iv);
    static std::optional<std::string> Decrypt(std::string_view cipherStr, std::string_view key,
                                              std::string_view iv);

    // The block cipher underneath, for checks against published test vectors.
    static std::vector<uint8_t> CbcEncrypt(const std::vector<uint8_t>& padded, const uint8_t key[16],
                                           const uint8_t iv[16]);
    static std::string Base64Encode(const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
};
