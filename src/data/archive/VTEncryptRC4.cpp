/*
 * XORs a buffer with a keystream made from the key alone, which is why the same call also
 * deciphers; the key schedule must finish before the first byte is touched.
 */
#include "data/archive/VTEncryptRC4.h"

#include <array>
#include <cstdint>
#include <utility>

namespace lb {

std::string& VTEncryptRC4::Encrypt(std::string& data, std::string_view key) {
    if (key.empty()) {
        return data;
    }
    std::array<uint8_t, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<uint8_t>(i);
    }
    uint8_t j = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        // The key repeats across the 256 rounds: with a 3-byte key, round i = 4 takes key[1].
        j = static_cast<uint8_t>(j + table[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(table[i], table[j]);
    }
    uint8_t a = 0;
    uint8_t b = 0;
    for (char& byte : data) {
        a = static_cast<uint8_t>(a + 1);
        b = static_cast<uint8_t>(b + table[a]);
        std::swap(table[a], table[b]);
        byte = static_cast<char>(static_cast<uint8_t>(byte) ^ table[static_cast<uint8_t>(table[a] + table[b])]);
    }
    return data;
}

}  // namespace lb
