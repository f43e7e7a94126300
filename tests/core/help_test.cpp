// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/help.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestro {
namespace {

// Checks where the manual is looked for, how a path becomes a file address, and what the user is
// told when something cannot be opened. The host is a fake that records the addresses and messages
// it is given, so no browser starts. The tests that need a manual write one into a scratch
// directory, because the choice between places depends on which files exist.
TEST(Help, ManualBesideTheProgramOrInItsPrefix) {
    EXPECT_EQ(manualPlaces("/opt/k/bin"),
              (std::vector<std::string>{"/opt/k/bin/manual.html",
                                        "/opt/k/share/doc/kestrobel/manual.html"}));
}

// An unescaped # would start a fragment and a bare % would read as an escape, so they become %23
// and %25. Other letters are escaped byte by byte from UTF-8: М gives %D0%9C. The slashes stay.
TEST(Help, FileAddressesEscapeWhatAnAddressCannotHold) {
    const struct {
        std::string path, url;
    } cases[] = {
        {"/usr/share/doc/kestrobel/manual.html", "file:///usr/share/doc/kestrobel/manual.html"},
        {"/home/me/my docs/a#1%.html", "file:///home/me/my%20docs/a%231%25.html"},
        {"/home/Мария/m.html", "file:///home/%D0%9C%D0%B0%D1%80%D0%B8%D1%8F/m.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileUrl(c.path), c.url);
}

TEST(Help, BrowseOpensTheFirstManualFound) {
    test::ScratchDir dir;
    test::writeFile(dir.file("manual.html"), "<html></html>");
    test::FakeHost host;
    browseManual(host, English, {dir.file("none.html"), dir.file("manual.html")});
    EXPECT_EQ(host.openedUrls, std::vector<std::string>{fileUrl(dir.file("manual.html"))});
    EXPECT_TRUE(host.messages.empty());
}

TEST(Help, WhatCannotBeOpenedIsReportedInTheLanguage) {
    test::ScratchDir dir;
    test::writeFile(dir.file("manual.html"), "<html></html>");
    const struct {
        bool installed, opens;
        int32_t language;
        std::string message;
    } cases[] = {
        {false, true, English, "The manual (manual.html) is not installed beside Kestrobel."},
        {false, true, Russian, "Руководство (manual.html) не установлено вместе с Kestrobel."},
        {true, false, English, "No program could show the manual:\r\n" + dir.file("manual.html")},
        {true, false, Russian, "Не удалось открыть руководство:\r\n" + dir.file("manual.html")},
    };
    for (const auto& c : cases) {
        test::FakeHost host;
        host.urlsOpen = c.opens;
        // The file x is never written, so the list then holds no existing place and the first
        // message is due, whatever urlsOpen says.
        browseManual(host, c.language, {c.installed ? dir.file("manual.html") : dir.file("x")});
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
        EXPECT_EQ(host.messages[0].caption, "Kestrobel");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    }
}

TEST(Help, WebSiteOpensTheProgramsAddress) {
    for (const bool opens : {true, false}) {
        test::FakeHost host;
        host.urlsOpen = opens;
        openWebSite(host, Russian);
        // The address is recorded even when opening fails; only the message tells the two cases
        // apart.
        EXPECT_EQ(host.openedUrls, std::vector<std::string>{"https://www.dulvenor.example/"});
        ASSERT_EQ(host.messages.size(), opens ? 0u : 1u);
        if (!opens) {
            EXPECT_EQ(host.messages[0].text,
                      "Не удалось открыть веб-сайт:\r\nhttps://www.dulvenor.example/");
        }
    }
}

} // namespace
} // namespace kestro
