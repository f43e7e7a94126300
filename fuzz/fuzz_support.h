// SPDX-License-Identifier: GPL-3.0-or-later
// What the document fuzzers share: the input as text, and the store's rules.
#pragma once

#include "core/model/store.h"
#include "core/model/store_consistency.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestro::fuzz {

inline std::string bytes(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

/// The store's rules, and label texts that fit their field and hold no NUL.
inline void requireConsistent(const Document& d) {
    require(storeInconsistency(d).empty());
    for (int32_t l = 0; l < d.labelCount; ++l) {
        const std::string& text = d.labels[size_t(l)].text;
        require(text.size() <= Label::maxText && text.find('\0') == std::string::npos);
    }
}

} // namespace kestro::fuzz
