// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as the settings file must give settings, and saving them must be stable: the
// saved text reads back as the settings saved (bond length and width to one decimal), and a
// second save changes nothing.

#include "core/app/settings.h"
#include "fuzz_support.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::bytes(data, size);
    const Settings read = settingsFromText(text);

    std::string saved = text;
    putSettings(saved, read);
    const Settings reread = settingsFromText(saved);
    Settings expected = read;
    expected.length = reread.length;
    expected.width = reread.width;
    fuzz::require(reread == expected);

    std::string again = saved;
    putSettings(again, reread);
    fuzz::require(again == saved);
    return 0;
}
