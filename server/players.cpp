/*
 * Checks the names, ids and secrets of players and hashes the secrets with libsodium. HashSecret
 * returns a fresh salt beside the hash, and SecretMatches hashes the offered secret with that
 * stored salt to compare the two. InitCrypto comes before the hashing and the random numbers.
 */
#include "players.h"

#include <sodium.h>

#include <algorithm>

namespace server {

namespace {

bool IsLowerHex(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::vector<std::uint8_t> Hash(std::string_view secret, const std::vector<std::uint8_t>& salt) {
    std::vector<std::uint8_t> out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       salt.data(), salt.size());
    return out;
}

}  // namespace

// sodium_init gives 1 when it has already run, so a repeated call still succeeds.
bool InitCrypto() { return sodium_init() >= 0; }

NameCheck CheckName(std::string_view raw) {
    const auto first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return {{}, "the name is empty"};
    // "  Ann  " has its first letter at 2 and its last at 4, so 3 characters are kept.
    const std::string_view name = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    if (!std::all_of(name.begin(), name.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == ' '; }))
        return {{}, "a name has only letters, digits and spaces"};
    // Only ASCII is left by now, so bytes and characters are the same count.
    if (name.size() < 3) return {{}, "a name has at least 3 characters"};
    if (name.size() > 16) return {{}, "a name has at most 16 characters"};
    return {std::string(name), {}};
}

bool IsPlayerId(std::string_view text) { return IsLowerHex(text, kPlayerIdHexChars); }
bool IsSecret(std::string_view text) { return IsLowerHex(text, kSecretHexChars); }

SecretHash HashSecret(std::string_view secret) {
    SecretHash h;
    h.salt.resize(crypto_generichash_KEYBYTES);
    randombytes_buf(h.salt.data(), h.salt.size());
    h.hash = Hash(secret, h.salt);
    return h;
}

bool SecretMatches(std::string_view secret, const SecretHash& stored) {
    // The salt is used as the BLAKE2b key and Hash ignores the call's result, so a length
    // libsodium would refuse is turned away here.
    if (stored.salt.size() < crypto_generichash_KEYBYTES_MIN || stored.salt.size() > crypto_generichash_KEYBYTES_MAX)
        return false;
    const std::vector<std::uint8_t> hash = Hash(secret, stored.salt);
    return stored.hash.size() == hash.size() && sodium_memcmp(hash.data(), stored.hash.data(), hash.size()) == 0;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a closing zero: 16 bytes need 33 places, and pop_back leaves 32.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

}  // namespace server
