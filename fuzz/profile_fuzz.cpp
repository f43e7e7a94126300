// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a profile file must answer reads without fault, and a write must read back,
// leave keys of other sections alone and change nothing when repeated.

#include "core/formats/profile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

struct Name {
    std::string_view section, key;
};

constexpr Name names[] = {{"Options", "ShowSplash"}, {"OPTIONS", "showsplash"},
                          {"Options", "1stboot"},    {"Bond", "Length"},
                          {"Colors", "ColR"},        {"x", "y"}};

bool sameSection(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const Name& n : names) {
        kestro::profileInt(text, n.section, n.key, -1);
        kestro::profileString(text, n.section, n.key, "fallback", 9);
    }
    if (size == 0) return 0;

    // The first byte picks the key; the last bytes, without line breaks, are its value.
    const Name& target = names[data[0] % std::size(names)];
    std::string value;
    for (size_t i = size > 16 ? size - 16 : 0; i < size; ++i)
        if (data[i] != '\r' && data[i] != '\n') value += static_cast<char>(data[i]);

    std::string written = text;
    if (!kestro::setProfileString(written, target.section, target.key, value)) __builtin_trap();
    if (kestro::profileString(written, target.section, target.key, "", written.size() + 1) !=
        trimmed(value))
        __builtin_trap();
    for (const Name& n : names) {
        if (sameSection(n.section, target.section)) continue;
        if (kestro::profileString(text, n.section, n.key, "-", 4096) !=
            kestro::profileString(written, n.section, n.key, "-", 4096))
            __builtin_trap();
    }
    std::string again = written;
    if (!kestro::setProfileString(again, target.section, target.key, value) || again != written)
        __builtin_trap();
    return 0;
}
