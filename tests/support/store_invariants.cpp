// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/store_invariants.h"

#include "core/model/store_consistency.h"

#include <gtest/gtest.h>

namespace kestro::test {

// An empty text means no broken rule; otherwise the failure prints the text.
void expectConsistent(const Document& d) {
    EXPECT_EQ(storeInconsistency(d), "");
}

} // namespace kestro::test
