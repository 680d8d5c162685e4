// Session messages spelled out byte by byte from the message tables: the
// 7-byte header (type, then payload length, receiver and sender, each 16
// bits little-endian) and the 148-byte join record.
#pragma once

#include <string>

namespace qvxtest {

inline std::string Le16(unsigned value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)}; }

inline std::string Message(unsigned type, unsigned receiver, unsigned sender, const std::string& payload,
                    unsigned length) {
    return std::string(1, static_cast<char>(type)) + Le16(length) + Le16(receiver) + Le16(sender) + payload;
}

inline std::string Message(unsigned type, unsigned receiver, unsigned sender, const std::string& payload = "") {
    return Message(type, receiver, sender, payload, static_cast<unsigned>(payload.size()));
}

inline std::string JoinRecord(const std::string& name) {
    std::string record = "\xFF\xFF\xFF\xFF\xFE\xFF";
    record += '\0';
    record += '\0';
    std::string field = name;
    field.resize(128, '\0');
    return record + field + std::string(12, '\0');
}

}  // namespace qvxtest
