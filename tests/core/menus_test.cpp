// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/menus.h"

#include "core/commands.h"
#include "core/common/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace kestro {
namespace {

/// The menu as one line per entry: "File/New=32772", separators as "File/-".
void flatten(const std::vector<MenuItem>& items, const std::string& path,
             std::vector<std::string>& out) {
    // Walks the tree depth first and appends to out, so the lines come in the order a user meets
    // the entries. The path grows by one title and a slash per level: "&Options/" becomes
    // "&Options/&Language/", and the entry below it gives "&Options/&Language/English=32785".
    for (const MenuItem& item : items) {
        // The special kinds are tested first because the last branch treats whatever remains as a
        // command with a text and an id. A submenu writes no line for itself; its title shows only
        // in the paths of its entries, so a submenu without entries would leave no trace in the
        // result.
        if (item.isSeparator())
            out.push_back(path + "-");
        else if (item.isSubmenu())
            flatten(item.items, path + std::string(item.text) + "/", out);
        else if (item.isRecentFiles())
            out.push_back(path + "recent files");
        else
            out.push_back(path + std::string(item.text) + "=" + std::to_string(item.id));
    }
}

std::vector<std::string> flat(int32_t language) {
    std::vector<std::string> out;
    // The empty path makes the titles of the menu bar the first part of each line. The ampersands
    // stay in, so the expected lists also fix where each mnemonic sits.
    flatten(menuBar(language), "", out);
    return out;
}

// Collects command ids depth first and leaves out titles, separators and the recent files entry.
// Nesting does not show in the result: a command gives the same list whether it sits directly in a
// menu or one submenu deeper, as long as the order is kept.
std::vector<int32_t> ids(const std::vector<MenuItem>& items) {
    std::vector<int32_t> out;
    for (const MenuItem& item : items) {
        if (item.isSubmenu()) {
            const std::vector<int32_t> inner = ids(item.items);
            // The inner ids go in at the place of the submenu, which keeps the whole list in menu
            // order.
            out.insert(out.end(), inner.begin(), inner.end());
        } else if (!item.isSeparator() && !item.isRecentFiles()) {
            out.push_back(item.id);
        }
    }
    return out;
}

TEST(MenuBar, EnglishMenuHasTheItemsInOrder) {
    // The ids are written as numbers and not through the cmd constants, so renumbering a constant
    // fails here as well. They follow the order of the menu and do not ascend: New is 32772 and
    // comes before Open with 32771, and Yellow is 32831 between 32822 and 32824. Sorting this list
    // would break the test.
    const std::vector<std::string> expected = {"&File/&New=32772",
                                               "&File/&Open...=32771",
                                               "&File/&Close=32798",
                                               "&File/-",
                                               "&File/&Save=32788",
                                               "&File/Save &As...=32789",
                                               "&File/-",
                                               "&File/&Print...=32792",
                                               "&File/P&roperties...=32819",
                                               "&File/-",
                                               "&File/recent files",
                                               "&File/E&xit=105",
                                               "&Edit/&Undo=32870",
                                               "&Edit/&Redo=32871",
                                               "&Edit/-",
                                               "&Edit/Cu&t=32793",
                                               "&Edit/&Copy=32794",
                                               "&Edit/&Paste=32795",
                                               "&Edit/-",
                                               "&Edit/Select &All=32784",
                                               "&Edit/&Deselect All=32813",
                                               "&Edit/-",
                                               "&Edit/Copy as S&MILES=32860",
                                               "&Edit/Molecule &Info...=32781",
                                               "&Edit/Clean Up &Structure=32861",
                                               "&View/&Kestrobar=32773",
                                               "&View/&Statusbar=32802",
                                               "&View/-",
                                               "&View/&Draw window=32780",
                                               "&View/-",
                                               "&View/Zoom &In=32840",
                                               "&View/Zoom &Out=32841",
                                               "&View/&Actual Size=32842",
                                               "&View/Fit &Page=32843",
                                               "&View/Fit Dra&wing=32844",
                                               "&Options/&Settings...=32796",
                                               "&Options/&ACS 1996 Document Style=32850",
                                               "&Options/-",
                                               "&Options/&Language/English=32785",
                                               "&Options/&Language/Русский=32786",
                                               "&Color/&Black=32822",
                                               "&Color/&Yellow=32831",
                                               "&Color/&Magenta=32824",
                                               "&Color/&Red=32825",
                                               "&Color/&Cyan=32826",
                                               "&Color/&Green=32827",
                                               "&Color/Bl&ue=32828",
                                               "&Color/&White=32829",
                                               "&Color/&Other...=32830",
                                               "&Help/&Browse...=32807",
                                               "&Help/Dulvenor &Web Site=32808",
                                               "&Help/-",
                                               "&Help/&About...=104"};
    EXPECT_EQ(flat(English), expected);
}

TEST(MenuBar, RussianMenuNestsTheWebSiteItem) {
    // Same ids and separators as in the English list, with one difference in shape: 32808 sits in
    // a submenu of the help menu here and directly in the help menu there. The two language names
    // are spelled alike in both lists.
    const std::vector<std::string> expected = {"&Файл/&Создать=32772",
                                               "&Файл/&Открыть...=32771",
                                               "&Файл/&Закрыть=32798",
                                               "&Файл/-",
                                               "&Файл/Со&хранить=32788",
                                               "&Файл/Сохранить &как...=32789",
                                               "&Файл/-",
                                               "&Файл/&Печать...=32792",
                                               "&Файл/С&войства...=32819",
                                               "&Файл/-",
                                               "&Файл/recent files",
                                               "&Файл/В&ыход=105",
                                               "&Правка/От&менить=32870",
                                               "&Правка/&Повторить=32871",
                                               "&Правка/-",
                                               "&Правка/&Вырезать=32793",
                                               "&Правка/&Копировать=32794",
                                               "&Правка/Вст&авить=32795",
                                               "&Правка/-",
                                               "&Правка/Выделить вс&ё=32784",
                                               "&Правка/&Отменить выделение=32813",
                                               "&Правка/-",
                                               "&Правка/Копировать как &SMILES=32860",
                                               "&Правка/&Сведения о молекуле...=32781",
                                               "&Правка/&Упорядочить структуру=32861",
                                               "&Вид/&Химическая панель=32773",
                                               "&Вид/&Строка состояния=32802",
                                               "&Вид/-",
                                               "&Вид/&Окно рисования=32780",
                                               "&Вид/-",
                                               "&Вид/&Увеличить=32840",
                                               "&Вид/У&меньшить=32841",
                                               "&Вид/&Реальный размер=32842",
                                               "&Вид/По размеру с&траницы=32843",
                                               "&Вид/По размеру р&исунка=32844",
                                               "&Настройки/&Установки...=32796",
                                               "&Настройки/&Стиль документа ACS 1996=32850",
                                               "&Настройки/-",
                                               "&Настройки/&Язык/English=32785",
                                               "&Настройки/&Язык/Русский=32786",
                                               "&Цвет/&Черный=32822",
                                               "&Цвет/&Желтый=32831",
                                               "&Цвет/&Фиолетовый=32824",
                                               "&Цвет/&Красный=32825",
                                               "&Цвет/&Голубой=32826",
                                               "&Цвет/&Зеленый=32827",
                                               "&Цвет/&Синий=32828",
                                               "&Цвет/&Белый=32829",
                                               "&Цвет/&Другой...=32830",
                                               "&Справка/&Вызов справки=32807",
                                               "&Справка/Kestrobel в &Сети/&Сервер Kestrobel=32808",
                                               "&Справка/-",
                                               "&Справка/&О Kestrobel...=104"};
    EXPECT_EQ(flat(Russian), expected);
}

TEST(MenuBar, BothLanguagesCarryTheSameIdsInTheSameOrder) {
    // Compares the two menus with each other and not with a list, so a command added to or moved
    // in only one language fails here. Comparing the output of flat would not work, since the
    // texts differ and the item 32808 is nested in only one of them.
    EXPECT_EQ(ids(menuBar(English)), ids(menuBar(Russian)));
}

/// The character after "&", upper-cased (ASCII and Cyrillic), or "" when the text has none.
std::string mnemonic(std::string_view text) {
    // The position is counted in bytes. In "P&roperties..." the ampersand is at 1, so the letter
    // is the byte at 2 and the result is "R".
    const size_t at = text.find('&');
    // The test for npos must come first: npos + 1 wraps around to 0, which the size check would
    // let through for any text that is not empty. An ampersand at the very end also counts as no
    // mnemonic.
    if (at == std::string_view::npos || at + 1 >= text.size()) return {};
    // Where char is signed, the first byte of a Cyrillic letter is negative. Without the cast it
    // would pass the ASCII test below and reach std::toupper with a value that function does not
    // accept.
    const auto c = static_cast<unsigned char>(text[at + 1]);
    // Upper-casing makes "Cu&t" and a title with "&T" count as the same key, so a clash in case
    // alone is found.
    if (c < 0x80) return std::string(1, static_cast<char>(std::toupper(c)));
    // A two-byte UTF-8 letter: а-я and ё map to А-Я and Ё.
    const std::string letter(text.substr(at + 1, 2));
    // The lambda runs once, on the first call, and later calls search the finished table.
    static const std::vector<std::pair<std::string, std::string>> upper = [] {
        std::vector<std::pair<std::string, std::string>> pairs;
        const std::string lower = "абвгдежзийклмнопрстуфхцчшщъыьэюяё";
        const std::string capital = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ";
        // Each step covers one letter of two bytes. Both strings must hold the same letters in the
        // same order, and only letters of two bytes, because one shorter or longer letter would
        // shift every pair after it. The 33 letters fill 66 bytes, so i runs from 0 to 64.
        for (size_t i = 0; i + 1 < lower.size(); i += 2)
            pairs.emplace_back(lower.substr(i, 2), capital.substr(i, 2));
        return pairs;
    }();
    // For "От&менить" the letter "м" is found on the left and "М" is returned.
    for (const auto& [l, u] : upper)
        if (letter == l) return u;
    // A letter that is already a capital is not on the left side of any pair and comes back
    // unchanged, as the "Ф" of "&Файл" does.
    return letter;
}

/// Every entry of every menu level has a mnemonic, and none repeats within its level.
void expectDistinctMnemonics(const std::vector<MenuItem>& items, const std::string& where) {
    // The set belongs to this call, so each level starts fresh. "&Save" in the file menu and
    // "&Statusbar" in the view menu may both use S, while two entries of one menu may not.
    std::set<std::string> seen;
    for (const MenuItem& item : items) {
        if (item.isSeparator() || item.isRecentFiles()) continue;
        // The language names are written as each language writes them.
        if (item.id == cmd::English || item.id == cmd::Russian) continue;
        // The title of a submenu is checked like any other entry, against its siblings; its own
        // entries are checked by the call further down.
        const std::string key = mnemonic(item.text);
        EXPECT_FALSE(key.empty()) << where << item.text;
        // insert reports false in second when the key was already there. Entries without a
        // mnemonic share the empty key, so the second of them in a level fails this check as well
        // as the one above.
        EXPECT_TRUE(seen.insert(key).second) << where << item.text << " repeats " << key;
        if (item.isSubmenu())
            expectDistinctMnemonics(item.items, where + std::string(item.text) + "/");
    }
}

TEST(MenuBar, EveryEntryHasAMnemonicOfItsOwn) {
    // The walk starts at the bar itself, so the menu titles must differ from one another too. The
    // languages are checked apart because their letters are chosen independently.
    for (const int32_t language : {English, Russian})
        expectDistinctMnemonics(menuBar(language), "");
}

/// The table as "id:keys" lines.
std::vector<std::string> keyLines(bool standardKeys) {
    std::vector<std::string> lines;
    // The lines keep the order of the table, and a command with several keys gives one line for
    // each of them. The tests below depend on that order.
    for (const Accelerator& a : accelerators(standardKeys))
        lines.push_back(std::to_string(a.id) + ":" + std::string(a.keys));
    return lines;
}

TEST(Accelerators, ClassicKeysKeepCtrlXForExit) {
    // Ctrl+X belongs to Exit (105) here, next to Ctrl+Q, and Cut (32793) has only Shift+Del.
    // Several commands have two keys, so an id may repeat; only the key has to be unique.
    const std::vector<std::string> expected = {"104:F1",
                                               "32772:Ctrl+N",
                                               "32771:Ctrl+O",
                                               "32788:Ctrl+S",
                                               "32789:Ctrl+Shift+S",
                                               "32792:Ctrl+P",
                                               "32798:Ctrl+W",
                                               "105:Ctrl+X",
                                               "105:Ctrl+Q",
                                               "32870:Ctrl+Z",
                                               "32871:Ctrl+Y",
                                               "32871:Ctrl+Shift+Z",
                                               "32793:Shift+Del",
                                               "32794:Ctrl+C",
                                               "32794:Ctrl+Ins",
                                               "32795:Ctrl+V",
                                               "32795:Shift+Ins",
                                               "32784:Ctrl+A",
                                               "32813:Ctrl+Shift+A",
                                               "32840:Ctrl++",
                                               "32840:Ctrl+=",
                                               "32841:Ctrl+-",
                                               "32842:Ctrl+0"};
    EXPECT_EQ(keyLines(false), expected);
}

TEST(Accelerators, StandardKeysMakeCtrlXCutAndNothingElseChanges) {
    // Starts from the classic table, whose content the test above fixes, and applies the two
    // expected edits. A key added to both tables therefore needs a change only in the classic
    // list.
    std::vector<std::string> expected = keyLines(false);
    // Exit keeps Ctrl+Q, so it still has a key after this removal.
    std::erase(expected, "105:Ctrl+X");
    // The new key goes directly before Shift+Del, which makes it the first of the two for Cut. The
    // position counts because the vectors are compared element by element. The search runs after
    // the erase, since erasing from a vector invalidates iterators to the elements behind the gap.
    expected.insert(std::ranges::find(expected, "32793:Shift+Del"), "32793:Ctrl+X");
    EXPECT_EQ(keyLines(true), expected);
}

TEST(Accelerators, NoKeyIsBoundTwice) {
    for (const bool standardKeys : {false, true}) {
        // A new set for each table, because Ctrl+X is in both with different commands. Keys are
        // compared as text, so "Ctrl++" and "Ctrl+=" are two different keys although both zoom in.
        std::set<std::string_view> keys;
        for (const Accelerator& a : accelerators(standardKeys))
            EXPECT_TRUE(keys.insert(a.keys).second) << a.keys;
    }
}

TEST(Toolbar, NineButtonsWithSeparatorsAndTooltips) {
    std::vector<std::string> seen;
    // A separator becomes a bare "|", so its place is checked but none of its fields are. A button
    // becomes id, image and tooltip, as in "32792:6:Print".
    for (const ToolbarButton& b : toolbarButtons())
        seen.push_back(b.isSeparator() ? std::string("|")
                                       : std::to_string(b.id) + ":" + std::to_string(b.image) +
                                             ":" + std::string(b.tooltip));
    // Seven buttons and two separators make up the nine entries. The image number does not follow
    // the position: Print has image 6 but stands before Cut, Copy and Paste with 3, 4 and 5.
    // Moving a button must therefore leave its image number as it is.
    const std::vector<std::string> expected = {"32772:0:New", "32771:1:Open",  "32788:2:Save",
                                               "|",           "32792:6:Print", "|",
                                               "32793:3:Cut", "32794:4:Copy",  "32795:5:Paste"};
    EXPECT_EQ(seen, expected);
}

} // namespace
} // namespace kestro
