// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/menus.h"

#include "core/commands.h"
#include "core/common/texts.h"

#include <array>

namespace kestro {

namespace {

MenuItem item(int32_t id, std::string_view text) { return {id, text, {}}; }
MenuItem separator() { return {}; }
MenuItem submenu(std::string_view text, std::vector<MenuItem> items) {
    return {0, text, std::move(items)};
}

/// Each language's name in its own language, so that either can be found in the other.
MenuItem languageMenu(std::string_view text) {
    return submenu(text, {item(cmd::English, "English"), item(cmd::Russian, "Русский")});
}

std::vector<MenuItem> englishMenu() {
    return {
        submenu("&File",
                {item(cmd::New, "New"), item(cmd::Open, "Open..."), item(cmd::Close, "Close"),
                 separator(), item(cmd::Save, "Save"), item(cmd::SaveAs, "Save As..."), separator(),
                 item(cmd::Print, "Print..."), item(cmd::Properties, "Properties..."), separator(),
                 item(cmd::Exit, "Exit")}),
        submenu("&Edit", {item(cmd::Cut, "Cut"), item(cmd::Copy, "Copy"), item(cmd::Paste, "Paste"),
                          separator(), item(cmd::SelectAll, "Select All"),
                          item(cmd::DeselectAll, "Deselect All")}),
        submenu("&View", {item(cmd::Kestrobar, "Kestrobar"), item(cmd::StatusBar, "Statusbar"),
                          separator(), item(cmd::DrawWindow, "Draw window")}),
        submenu("&Options",
                {item(cmd::Settings, "Settings..."), separator(), languageMenu("Language")}),
        submenu("Color",
                {item(cmd::Black, "Black"), item(cmd::Yellow, "Yellow"),
                 item(cmd::Magenta, "Magenta"), item(cmd::Red, "Red"), item(cmd::Cyan, "Cyan"),
                 item(cmd::Green, "Green"), item(cmd::Blue, "Blue"), item(cmd::White, "White"),
                 item(cmd::OtherColor, "Other...")}),
        submenu("&Help", {item(cmd::Browse, "Browse..."), item(cmd::WebSite, "Dulvenor Web Site"),
                          separator(), item(cmd::About, "About...")}),
    };
}

std::vector<MenuItem> russianMenu() {
    return {
        submenu("Файл",
                {item(cmd::New, "Создать"), item(cmd::Open, "Открыть..."),
                 item(cmd::Close, "Закрыть"), separator(), item(cmd::Save, "Сохранить"),
                 item(cmd::SaveAs, "Сохранить как..."), separator(), item(cmd::Print, "Печать..."),
                 item(cmd::Properties, "Свойства..."), separator(), item(cmd::Exit, "Выход")}),
        submenu("Правка",
                {item(cmd::Cut, "Вырезать"), item(cmd::Copy, "Копировать"),
                 item(cmd::Paste, "Вставить"), separator(), item(cmd::SelectAll, "Выделить всё"),
                 item(cmd::DeselectAll, "Отменить выделение")}),
        submenu("Вид", {item(cmd::Kestrobar, "Химическая панель"),
                        item(cmd::StatusBar, "Строка состояния"), separator(),
                        item(cmd::DrawWindow, "Окно рисования")}),
        submenu("Настройки",
                {item(cmd::Settings, "Установки..."), separator(), languageMenu("Язык")}),
        submenu("Цвет",
                {item(cmd::Black, "Черный"), item(cmd::Yellow, "Желтый"),
                 item(cmd::Magenta, "Фиолетовый"), item(cmd::Red, "Красный"),
                 item(cmd::Cyan, "Голубой"), item(cmd::Green, "Зеленый"), item(cmd::Blue, "Синий"),
                 item(cmd::White, "Белый"), item(cmd::OtherColor, "Другой...")}),
        submenu("Справка", {item(cmd::Browse, "Вызов справки"),
                            submenu("Kestrobel в Сети", {item(cmd::WebSite, "Сервер Kestrobel")}),
                            separator(), item(cmd::About, "О Kestrobel...")}),
    };
}

constexpr std::array<Accelerator, 2> acceleratorTable = {{
    {cmd::About, "F1"}, {cmd::Exit, "Ctrl+X"}, // Exit, not Cut
}};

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

const std::vector<MenuItem>& menuBar(int32_t language) {
    static const std::vector<MenuItem> english = englishMenu();
    static const std::vector<MenuItem> russian = russianMenu();
    return language == Russian ? russian : english;
}

std::span<const Accelerator> accelerators() { return acceleratorTable; }

std::span<const ToolbarButton> toolbarButtons() { return toolbarTable; }

} // namespace kestro
