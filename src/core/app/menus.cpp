// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/menus.h"

#include "core/commands.h"

#include <array>

namespace kestro {

namespace {

// Builds the menu bar in both languages, the keyboard shortcuts, the toolbar and the changing
// texts of Undo and Redo. Small builders return MenuItem values, which englishMenu and russianMenu
// nest into trees; menuBar builds both trees once and hands out the one asked for. Menu items,
// shortcuts and toolbar buttons are tied together only by the command id they share, so their
// texts and order can change freely while the ids must agree.
MenuItem item(int32_t id, std::string_view text) {
    return {id, text, {}};
}
// A separator is a MenuItem left at its defaults, with no command, text or children given.
MenuItem separator() {
    return {};
}
// The id is 0 because a submenu only opens its children and runs no command itself. The children
// are taken by value and moved in, so a nested list is not copied again at this step.
MenuItem submenu(std::string_view text, std::vector<MenuItem> items) {
    return {0, text, std::move(items)};
}
/// Where the recent documents are listed, with a separator after them when there are any.
MenuItem recentFiles() {
    // The id is a marker in place of a command, and the text stays empty. Both File menus put it
    // between a separator and Exit without a separator after it, since that one comes with the
    // list.
    return {recentFilesPlace, {}, {}};
}

/// Each language's name in its own language, so that either can be found in the other.
MenuItem languageMenu(std::string_view text) {
    return submenu(text, {item(cmd::English, "English"), item(cmd::Russian, "Русский")});
}

/// The View menu's zoom block, below the windows it shows and hides.
std::vector<MenuItem> withZoomBlock(std::vector<MenuItem> view,
                                    const std::array<std::string_view, 5>& texts) {
    // The list came in by value, so the caller's temporary is extended and handed back, with the
    // separator dividing it from the zoom items.
    view.push_back(separator());
    // Texts and commands are paired by position alone: texts[0] names cmd::zoomCommands[0], and so
    // on to the fifth. Reordering either list without the other, in either language, would put a
    // text on the wrong command.
    for (size_t i = 0; i < texts.size(); ++i)
        view.push_back(item(cmd::zoomCommands[i], texts[i]));
    return view;
}

/// The Edit menu's chemistry block, below its other items.
std::vector<MenuItem> withChemistryBlock(std::vector<MenuItem> edit, std::string_view copySmiles,
                                         std::string_view moleculeInfo, std::string_view cleanUp) {
    // These three items come in the same order for both languages; only their texts are passed in.
    edit.push_back(separator());
    edit.push_back(item(cmd::CopySmiles, copySmiles));
    edit.push_back(item(cmd::Statistics, moleculeInfo));
    edit.push_back(item(cmd::CleanUp, cleanUp));
    return edit;
}

// An ampersand marks the letter that picks the item from the keyboard, so the letters within one
// menu should differ: "Cu&t" leaves C to "&Copy", and "Bl&ue" leaves B to "&Black". Undo and Redo
// take their texts from undoItem and redoItem, the same ones undoItemText and redoItemText extend,
// so the menu starts out reading as it does for Change::None.
std::vector<MenuItem> englishMenu() {
    return {
        submenu("&File", {item(cmd::New, "&New"), item(cmd::Open, "&Open..."),
                          item(cmd::Close, "&Close"), separator(), item(cmd::Save, "&Save"),
                          item(cmd::SaveAs, "Save &As..."), separator(),
                          item(cmd::Print, "&Print..."), item(cmd::Properties, "P&roperties..."),
                          separator(), recentFiles(), item(cmd::Exit, "E&xit")}),
        submenu("&Edit",
                withChemistryBlock({item(cmd::Undo, undoItem.en), item(cmd::Redo, redoItem.en),
                                    separator(), item(cmd::Cut, "Cu&t"), item(cmd::Copy, "&Copy"),
                                    item(cmd::Paste, "&Paste"), separator(),
                                    item(cmd::SelectAll, "Select &All"),
                                    item(cmd::DeselectAll, "&Deselect All")},
                                   "Copy as S&MILES", "Molecule &Info...", "Clean Up &Structure")),
        submenu(
            "&View",
            withZoomBlock({item(cmd::Kestrobar, "&Kestrobar"), item(cmd::StatusBar, "&Statusbar"),
                           separator(), item(cmd::DrawWindow, "&Draw window")},
                          {"Zoom &In", "Zoom &Out", "&Actual Size", "Fit &Page", "Fit Dra&wing"})),
        submenu("&Options", {item(cmd::Settings, "&Settings..."),
                             item(cmd::AcsStyle, "&ACS 1996 Document Style"), separator(),
                             languageMenu("&Language")}),
        submenu("&Color",
                {item(cmd::Black, "&Black"), item(cmd::Yellow, "&Yellow"),
                 item(cmd::Magenta, "&Magenta"), item(cmd::Red, "&Red"), item(cmd::Cyan, "&Cyan"),
                 item(cmd::Green, "&Green"), item(cmd::Blue, "Bl&ue"), item(cmd::White, "&White"),
                 item(cmd::OtherColor, "&Other...")}),
        submenu("&Help", {item(cmd::Browse, "&Browse..."), item(cmd::WebSite, "Dulvenor &Web Site"),
                          separator(), item(cmd::About, "&About...")}),
    };
}

// Holds the same commands in the same order as englishMenu, so a command added to one belongs in
// the other as well. The one difference in shape is in Help, where WebSite sits one level deeper
// in a submenu of its own; an item is therefore found reliably by its id, not by its position.
std::vector<MenuItem> russianMenu() {
    return {
        submenu("&Файл", {item(cmd::New, "&Создать"), item(cmd::Open, "&Открыть..."),
                          item(cmd::Close, "&Закрыть"), separator(), item(cmd::Save, "Со&хранить"),
                          item(cmd::SaveAs, "Сохранить &как..."), separator(),
                          item(cmd::Print, "&Печать..."), item(cmd::Properties, "С&войства..."),
                          separator(), recentFiles(), item(cmd::Exit, "В&ыход")}),
        submenu("&Правка",
                withChemistryBlock({item(cmd::Undo, undoItem.ru), item(cmd::Redo, redoItem.ru),
                                    separator(), item(cmd::Cut, "&Вырезать"),
                                    item(cmd::Copy, "&Копировать"), item(cmd::Paste, "Вст&авить"),
                                    separator(), item(cmd::SelectAll, "Выделить вс&ё"),
                                    item(cmd::DeselectAll, "&Отменить выделение")},
                                   "Копировать как &SMILES", "&Сведения о молекуле...",
                                   "&Упорядочить структуру")),
        submenu("&Вид", withZoomBlock({item(cmd::Kestrobar, "&Химическая панель"),
                                       item(cmd::StatusBar, "&Строка состояния"), separator(),
                                       item(cmd::DrawWindow, "&Окно рисования")},
                                      {"&Увеличить", "У&меньшить", "&Реальный размер",
                                       "По размеру с&траницы", "По размеру р&исунка"})),
        submenu("&Настройки", {item(cmd::Settings, "&Установки..."),
                               item(cmd::AcsStyle, "&Стиль документа ACS 1996"), separator(),
                               languageMenu("&Язык")}),
        submenu("&Цвет", {item(cmd::Black, "&Черный"), item(cmd::Yellow, "&Желтый"),
                          item(cmd::Magenta, "&Фиолетовый"), item(cmd::Red, "&Красный"),
                          item(cmd::Cyan, "&Голубой"), item(cmd::Green, "&Зеленый"),
                          item(cmd::Blue, "&Синий"), item(cmd::White, "&Белый"),
                          item(cmd::OtherColor, "&Другой...")}),
        submenu("&Справка",
                {item(cmd::Browse, "&Вызов справки"),
                 submenu("Kestrobel в &Сети", {item(cmd::WebSite, "&Сервер Kestrobel")}),
                 separator(), item(cmd::About, "&О Kestrobel...")}),
    };
}

/// The step's name after Undo or Redo in the menu item: "Undo Delete", "Отменить удаление".
constexpr Text stepName(Change change) {
    // The Russian names are in the accusative, as the object of the verb before them, so a new one
    // must fit after "Отменить". Without a default label, a compiler that warns about unhandled
    // enumerators can point out a Change that has no name yet.
    switch (change) {
    case Change::None:
        return {"", ""};
    case Change::Draw:
        return {"Drawing", "рисование"};
    case Change::ChangeType:
        return {"Change Type", "смену типа"};
    case Change::Erase:
        return {"Erase", "стирание"};
    case Change::Delete:
        return {"Delete", "удаление"};
    case Change::Element:
        return {"Element", "смену элемента"};
    case Change::BondOrder:
        return {"Bond Order", "смену порядка связи"};
    case Change::Reverse:
        return {"Reverse Bond", "разворот связи"};
    case Change::Move:
        return {"Move", "перемещение"};
    case Change::Position:
        return {"Position", "позиционирование"};
    case Change::Resize:
        return {"Resize", "изменение размера"};
    case Change::Paste:
        return {"Paste", "вставку"};
    case Change::PasteMolecule:
        return {"Paste Molecule", "вставку молекулы"};
    case Change::Cut:
        return {"Cut", "вырезание"};
    case Change::Recolour:
        return {"Color", "смену цвета"};
    case Change::EditLabel:
        return {"Label", "изменение надписи"};
    case Change::Properties:
        return {"Properties", "изменение свойств"};
    case Change::AcsStyle:
        return {"Document Style", "стиль документа"};
    case Change::CleanUp:
        return {"Clean Up", "упорядочивание структуры"};
    }
    // Reached only by a value that matches no case; without it the function would run off its end
    // with nothing returned.
    return {"", ""};
}

std::string itemText(const Text& item, Change change, int32_t language) {
    // Copied into a string of its own, because the step's name is appended to it.
    std::string text(item.in(language));
    // None is tested here although its name is empty, as the space would otherwise be left
    // dangling at the end of the text.
    if (change != Change::None) text.append(" ").append(stepName(change).in(language));
    return text;
}

/// Primary keys first: a menu item shows the first key bound to it.
constexpr std::array<Accelerator, 24> acceleratorTable = {{
    {cmd::About, "F1", KeyScheme::Both},
    {cmd::New, "Ctrl+N", KeyScheme::Both},
    {cmd::Open, "Ctrl+O", KeyScheme::Both},
    {cmd::Save, "Ctrl+S", KeyScheme::Both},
    {cmd::SaveAs, "Ctrl+Shift+S", KeyScheme::Both},
    {cmd::Print, "Ctrl+P", KeyScheme::Both},
    {cmd::Close, "Ctrl+W", KeyScheme::Both},
    {cmd::Exit, "Ctrl+X", KeyScheme::Classic}, // Exit, not Cut, unless standard keys are chosen
    {cmd::Exit, "Ctrl+Q", KeyScheme::Both},
    {cmd::Undo, "Ctrl+Z", KeyScheme::Both},
    {cmd::Redo, "Ctrl+Y", KeyScheme::Both},
    {cmd::Redo, "Ctrl+Shift+Z", KeyScheme::Both},
    {cmd::Cut, "Ctrl+X", KeyScheme::Standard},
    {cmd::Cut, "Shift+Del", KeyScheme::Both},
    {cmd::Copy, "Ctrl+C", KeyScheme::Both},
    {cmd::Copy, "Ctrl+Ins", KeyScheme::Both},
    {cmd::Paste, "Ctrl+V", KeyScheme::Both},
    {cmd::Paste, "Shift+Ins", KeyScheme::Both},
    {cmd::SelectAll, "Ctrl+A", KeyScheme::Both},
    {cmd::DeselectAll, "Ctrl+Shift+A", KeyScheme::Both},
    // View: zoom. Zoom In also answers "=", the plus key without Shift.
    {cmd::ZoomIn, "Ctrl++", KeyScheme::Both},
    {cmd::ZoomIn, "Ctrl+=", KeyScheme::Both},
    {cmd::ZoomOut, "Ctrl+-", KeyScheme::Both},
    {cmd::ActualSize, "Ctrl+0", KeyScheme::Both},
}};

// The entries stand in display order, and those with id 0 and no text divide them into three
// groups: New, Open and Save, then Print, then Cut, Copy and Paste. The second value does not
// follow the position: Print carries 6 yet stands before Cut with 3. The array size counts the two
// dividers as well.
constexpr std::array<ToolbarButton, 9> toolbarTable = {{
    {cmd::New, 0, "New"},
    {cmd::Open, 1, "Open"},
    {cmd::Save, 2, "Save"},
    {0, 0, {}},
    {cmd::Print, 6, "Print"},
    {0, 0, {}},
    {cmd::Cut, 3, "Cut"},
    {cmd::Copy, 4, "Copy"},
    {cmd::Paste, 5, "Paste"},
}};

} // namespace

// Both trees are built on the first call, whichever language it asks for, and live until the
// program ends, so the reference stays valid across a language switch. Any value but Russian gives
// the English menu, in line with setLanguageChecks.
const std::vector<MenuItem>& menuBar(int32_t language) {
    static const std::vector<MenuItem> english = englishMenu();
    static const std::vector<MenuItem> russian = russianMenu();
    return language == Russian ? russian : english;
}

std::vector<Accelerator> accelerators(bool standardKeys) {
    // Names the scheme to leave out, so entries marked Both pass either way. Ctrl+X is in the
    // table twice, as Classic for Exit and as Standard for Cut, and dropping one scheme keeps it
    // from being bound to two commands. With standard keys it cuts and Exit keeps Ctrl+Q; without
    // them it exits and Cut keeps Shift+Del.
    const KeyScheme dropped = standardKeys ? KeyScheme::Classic : KeyScheme::Standard;
    std::vector<Accelerator> keys;
    // Table order is kept because the first key of a command is the one its menu item shows: Cut
    // shows Ctrl+X with standard keys and Shift+Del without.
    for (const Accelerator& a : acceleratorTable)
        if (a.scheme != dropped) keys.push_back(a);
    return keys;
}

// The span looks straight into the constant table, which lasts as long as the program, so callers
// may keep it.
std::span<const ToolbarButton> toolbarButtons() {
    return toolbarTable;
}

// Gives the text only; whether the item is greyed is a matter for CommandState. Change::None gives
// the plain item text without a step.
std::string undoItemText(Change step, int32_t language) {
    return itemText(undoItem, step, language);
}

// The step is the one Redo would repeat, named from the same list as for Undo, so one Change reads
// alike in both items.
std::string redoItemText(Change step, int32_t language) {
    return itemText(redoItem, step, language);
}

} // namespace kestro
