/*
 * Converts identifiers between a 32-bit value, hexadecimal text and JSON, and makes random ones.
 * The bits are handled as unsigned and stored as signed, so identifiers with the top bit set are
 * negative numbers. JSON reading accepts text or either numeric reading, while writing produces
 * text.
 */
#include "foundation/IntHash.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}
}  // namespace

IntHash::IntHash(std::string_view str) {
    // Only the first eight characters count; the last of them is the least significant digit.
    const size_t count = std::min<size_t>(str.size(), 8);
    uint32_t v = 0;
    // Walks from the last counted character, four bits each: "1A" gives 10 for A, then 1 shifted
    // by 4, so 26.
    for (size_t i = 0; i < count; ++i) v |= static_cast<uint32_t>(HexDigit(str[count - 1 - i])) << (4 * i);
    // Text from "80000000" upwards becomes negative; "FFFFFFFF" is -1.
    value = static_cast<int32_t>(v);
}

IntHash IntHash::Random() {
    const uint32_t b0 = static_cast<uint32_t>(engine::Random::Range(0, 256));
    const uint32_t b1 = static_cast<uint32_t>(engine::Random::Range(0, 256));
    const uint32_t b2 = static_cast<uint32_t>(engine::Random::Range(0, 256));
    // Starting at 1 keeps the top byte, and so the whole identifier, from being zero.
    const uint32_t b3 = static_cast<uint32_t>(engine::Random::Range(1, 256));
    return IntHash(static_cast<int32_t>(b0 | b1 << 8 | b2 << 16 | b3 << 24));
}

std::string IntHash::ToString() const {
    // Unsigned, so that the shifts below bring in zeros and not copies of the sign bit.
    const uint32_t v = static_cast<uint32_t>(value);
    std::string out(8, '0');
    // Byte 3 fills characters 0 and 1, byte 0 fills 6 and 7; the value 26 becomes "0000001A".
    for (int byte = 3; byte >= 0; --byte) {
        const uint32_t b = (v >> (8 * byte)) & 0xFFu;
        out[static_cast<size_t>(2 * (3 - byte))] = Bytes[b / 16];
        out[static_cast<size_t>(2 * (3 - byte) + 1)] = Bytes[b % 16];
    }
    return out;
}

}  // namespace Tamsel

namespace engine {

void ValueTraits<Tamsel::IntHash>::Describe(ValueType& t) {
    using Tamsel::IntHash;
    t.name = "IntHash";
    t.getInt = [](const void* p) { return static_cast<int64_t>(static_cast<const IntHash*>(p)->value); };
    t.setInt = [](void* p, int64_t v) { static_cast<IntHash*>(p)->value = static_cast<int32_t>(v); };
    t.getNumber = [](const void* p) { return static_cast<double>(static_cast<const IntHash*>(p)->value); };
    t.setNumber = [](void* p, double v) {
        // Going through 64 bits lets the unsigned reading fit: 4294967295 narrows to -1, where a
        // direct conversion from double would be out of range.
        static_cast<IntHash*>(p)->value = static_cast<int32_t>(static_cast<int64_t>(v));
    };
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        IntHash& h = *static_cast<IntHash*>(p);
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // Hand-entered identifiers are hex text; anything else is a typo worth a line.
            if (s.empty() || s.size() > 8 ||
                s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                ctx.Warning("identifier text \"" + s + "\" is not one to eight hexadecimal digits");
            // Malformed text is still parsed after the warning: "12G4" is stored as hexadecimal
            // 1204.
            h = IntHash(std::string_view(s));
        } else if (j.is_number_unsigned()) {
            // The unsigned reading of the same 32 bits is accepted too.
            const uint64_t u = j.get<uint64_t>();
            // A number too large leaves the identifier unchanged; 4294967295 still fits and is
            // stored as -1.
            if (u > UINT32_MAX)
                ctx.Error("identifier " + std::to_string(u) + " does not fit in 32 bits");
            else
                h.value = static_cast<int32_t>(static_cast<uint32_t>(u));
        } else if (j.is_number_integer()) {
            // The library also counts unsigned numbers as integers, so this branch must follow the
            // unsigned one; it receives the negative numbers.
            const int64_t v = j.get<int64_t>();
            if (v < INT32_MIN)
                ctx.Error("identifier " + std::to_string(v) + " does not fit in 32 bits");
            else
                h.value = static_cast<int32_t>(v);
        } else {
            ctx.Error("expected an identifier (hexadecimal text or a number), found " +
                      detail::JsonTypeName(j));
        }
    };
    // Text avoids the question of sign: -1 is written as "FFFFFFFF" and reads back as -1.
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        j = static_cast<const IntHash*>(p)->ToString();
    };
}

}  // namespace engine
