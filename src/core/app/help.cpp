// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/help.h"

#include "core/host.h"

#include <filesystem>
#include <system_error>

namespace kestro {

namespace {

// Opens the manual and the web site through the host and shows an error box when that fails.
// browseManual goes through the candidate paths in order, makes the first regular file absolute
// and turns it into an address with fileUrl for the host to open. The manual is reported as
// missing only when no candidate is a file.
void report(Host& host, std::string text) {
    host.messageBox(text, messageCaption, MessageIcon::Error, MessageButtons::Ok);
}

// Besides letters, digits and four marks, "/" and ":" pass, so folder separators and a drive
// letter's colon stay readable.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
}

} // namespace

std::vector<std::string> manualPlaces(const std::string& programFolder) {
    const std::filesystem::path folder(programFolder);
    return {(folder / manualFileName).string(),
            (folder / ".." / "share" / "doc" / "kestrobel" / manualFileName)
                .lexically_normal()
                .string()};
}

std::string fileUrl(const std::string& absolutePath) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const std::string path = std::filesystem::path(absolutePath).generic_string();
    // A drive letter path ("C:/...") goes after a third slash.
    std::string url = path.starts_with('/') ? "file://" : "file:///";
    // Escaping goes byte by byte, and the unsigned type keeps c >> 4 within 0 to 15. A space
    // (0x20) becomes "%20"; a letter of two UTF-8 bytes becomes two escapes.
    for (const unsigned char c : path) {
        if (unreserved(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void browseManual(Host& host, int32_t language, const std::vector<std::string>& places) {
    for (const std::string& place : places) {
        // With an error code, a place that cannot be examined is skipped instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(place, ec)) continue;
        const std::string path = std::filesystem::absolute(place, ec).string();
        if (!host.openUrl(fileUrl(path)))
            report(host, std::string(manualCannotOpen.in(language)) + path);
        // The first manual found settles it: when it cannot be shown, later places are not tried.
        return;
    }
    report(host, std::string(manualMissing.in(language)));
}

void openWebSite(Host& host, int32_t language) {
    if (!host.openUrl(webSiteUrl))
        report(host, std::string(webSiteCannotOpen.in(language)) + std::string(webSiteUrl));
}

} // namespace kestro
