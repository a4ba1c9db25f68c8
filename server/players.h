#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A player is a random id and a random secret the game makes on its first online use. The
// server keeps the id, the name and a salted hash of the secret, never the secret itself.
inline constexpr std::size_t kPlayerIdHexChars = 32;  // 16 random bytes
inline constexpr std::size_t kSecretHexChars = 64;    // 32 random bytes

struct NameCheck {
    std::string name;   // trimmed, when it is a name
    std::string error;  // one line when it is not
};
// 3 to 16 letters, digits or spaces once trimmed of spaces at both ends.
NameCheck CheckName(std::string_view raw);

bool IsPlayerId(std::string_view text);
bool IsSecret(std::string_view text);

struct SecretHash {
    std::vector<std::uint8_t> salt;
    std::vector<std::uint8_t> hash;
};
// The secret is 32 random bytes, not a password a person chose: a keyed BLAKE2b hash with a
// fresh salt is enough, and it keeps a submission's check far under a millisecond.
SecretHash HashSecret(std::string_view secret);
// Compared in constant time, so the time an answer takes says nothing of the stored hash.
bool SecretMatches(std::string_view secret, const SecretHash& stored);

// Random ids and secrets as the game makes them (for tests and tools).
std::string RandomHex(std::size_t bytes);

// libsodium's own start; false when it cannot be used.
bool InitCrypto();

}  // namespace server
