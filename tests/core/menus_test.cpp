// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/menus.h"

#include "core/commands.h"
#include "core/common/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestro {
namespace {

/// The menu as one line per entry: "File/New=32772", separators as "File/-".
void flatten(const std::vector<MenuItem>& items, const std::string& path,
             std::vector<std::string>& out) {
    for (const MenuItem& item : items) {
        if (item.isSeparator())
            out.push_back(path + "-");
        else if (item.isSubmenu())
            flatten(item.items, path + std::string(item.text) + "/", out);
        else
            out.push_back(path + std::string(item.text) + "=" + std::to_string(item.id));
    }
}

std::vector<std::string> flat(int32_t language) {
    std::vector<std::string> out;
    flatten(menuBar(language), "", out);
    return out;
}

std::vector<int32_t> ids(const std::vector<MenuItem>& items) {
    std::vector<int32_t> out;
    for (const MenuItem& item : items) {
        if (item.isSubmenu()) {
            const std::vector<int32_t> inner = ids(item.items);
            out.insert(out.end(), inner.begin(), inner.end());
        } else if (!item.isSeparator()) {
            out.push_back(item.id);
        }
    }
    return out;
}

TEST(MenuBar, EnglishMenuHasTheItemsInOrder) {
    const std::vector<std::string> expected = {"&File/New=32772",
                                               "&File/Open...=32771",
                                               "&File/Close=32798",
                                               "&File/-",
                                               "&File/Save=32788",
                                               "&File/Save As...=32789",
                                               "&File/-",
                                               "&File/Print...=32792",
                                               "&File/Properties...=32819",
                                               "&File/-",
                                               "&File/Exit=105",
                                               "&Edit/Cut=32793",
                                               "&Edit/Copy=32794",
                                               "&Edit/Paste=32795",
                                               "&Edit/-",
                                               "&Edit/Select All=32784",
                                               "&Edit/Deselect All=32813",
                                               "&View/Kestrobar=32773",
                                               "&View/Statusbar=32802",
                                               "&View/-",
                                               "&View/Draw window=32780",
                                               "&Options/Settings...=32796",
                                               "&Options/-",
                                               "&Options/Language/English=32785",
                                               "&Options/Language/Русский=32786",
                                               "Color/Black=32822",
                                               "Color/Yellow=32831",
                                               "Color/Magenta=32824",
                                               "Color/Red=32825",
                                               "Color/Cyan=32826",
                                               "Color/Green=32827",
                                               "Color/Blue=32828",
                                               "Color/White=32829",
                                               "Color/Other...=32830",
                                               "&Help/Browse...=32807",
                                               "&Help/Dulvenor Web Site=32808",
                                               "&Help/-",
                                               "&Help/About...=104"};
    EXPECT_EQ(flat(English), expected);
}

TEST(MenuBar, RussianMenuNestsTheWebSiteItem) {
    const std::vector<std::string> expected = {"Файл/Создать=32772",
                                               "Файл/Открыть...=32771",
                                               "Файл/Закрыть=32798",
                                               "Файл/-",
                                               "Файл/Сохранить=32788",
                                               "Файл/Сохранить как...=32789",
                                               "Файл/-",
                                               "Файл/Печать...=32792",
                                               "Файл/Свойства...=32819",
                                               "Файл/-",
                                               "Файл/Выход=105",
                                               "Правка/Вырезать=32793",
                                               "Правка/Копировать=32794",
                                               "Правка/Вставить=32795",
                                               "Правка/-",
                                               "Правка/Выделить всё=32784",
                                               "Правка/Отменить выделение=32813",
                                               "Вид/Химическая панель=32773",
                                               "Вид/Строка состояния=32802",
                                               "Вид/-",
                                               "Вид/Окно рисования=32780",
                                               "Настройки/Установки...=32796",
                                               "Настройки/-",
                                               "Настройки/Язык/English=32785",
                                               "Настройки/Язык/Русский=32786",
                                               "Цвет/Черный=32822",
                                               "Цвет/Желтый=32831",
                                               "Цвет/Фиолетовый=32824",
                                               "Цвет/Красный=32825",
                                               "Цвет/Голубой=32826",
                                               "Цвет/Зеленый=32827",
                                               "Цвет/Синий=32828",
                                               "Цвет/Белый=32829",
                                               "Цвет/Другой...=32830",
                                               "Справка/Вызов справки=32807",
                                               "Справка/Kestrobel в Сети/Сервер Kestrobel=32808",
                                               "Справка/-",
                                               "Справка/О Kestrobel...=104"};
    EXPECT_EQ(flat(Russian), expected);
}

TEST(MenuBar, BothLanguagesCarryTheSameIdsInTheSameOrder) {
    EXPECT_EQ(ids(menuBar(English)), ids(menuBar(Russian)));
}

TEST(Accelerators, F1IsAboutAndCtrlXIsExit) {
    const auto table = accelerators();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].id, cmd::About);
    EXPECT_EQ(table[0].keys, "F1");
    EXPECT_EQ(table[1].id, cmd::Exit);
    EXPECT_EQ(table[1].keys, "Ctrl+X");
}

TEST(Toolbar, NineButtonsWithSeparatorsAndTooltips) {
    std::vector<std::string> seen;
    for (const ToolbarButton& b : toolbarButtons())
        seen.push_back(b.isSeparator() ? std::string("|")
                                       : std::to_string(b.id) + ":" + std::to_string(b.image) +
                                             ":" + std::string(b.tooltip));
    const std::vector<std::string> expected = {"32772:0:New", "32771:1:Open",  "32788:2:Save",
                                               "|",           "32792:6:Print", "|",
                                               "32793:3:Cut", "32794:4:Copy",  "32795:5:Paste"};
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace kestro
