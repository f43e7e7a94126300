// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/edit_commands.h"

#include "core/app/app_state.h"
#include "core/canvas/selection.h"
#include "core/canvas/view_state.h"
#include "core/commands.h"
#include "core/host.h"
#include "core/model/clipboard.h"

#include <algorithm>
#include <optional>

namespace kestro {

namespace {

size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

constexpr int32_t otherIndex = 8;

void recolourSelection(Document& doc, Rgb c) {
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        Bond& b = doc.bonds[idx(i)];
        if (!doc.atoms[idx(b.start)].selected || !doc.atoms[idx(b.end)].selected) continue;
        b.colorr = c.r;
        b.colorg = c.g;
        b.colorb = c.b;
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        if (!l.selected) continue;
        l.colorr = c.r;
        l.colorg = c.g;
        l.colorb = c.b;
    }
}

} // namespace

void copyToClipboard(Clipboard& clip, const Document& doc, const ViewState& view, AppState& app,
                     Host& host) {
    copySelection(clip, doc, view.scrollX, view.scrollY);
    app.clipboardFilled = true;
    host.enableCommand(cmd::Paste, true);
}

void pasteFromClipboard(const Clipboard& clip, Document& doc, ViewState& view, Selection& selection,
                        AppState& app, Host& host) {
    if (clip.atoms.empty() && clip.structures.empty() && clip.labels.empty()) return;
    clearSelectedFlags(doc);
    pasteClipboard(clip, doc, view.scrollX, view.scrollY);
    app.modified = true;
    view.overlayMode = overlayShown;
    computeSelectionBox(selection, doc, host);
    enableSelectionCommands(host, true);
}

bool colorCommand(int32_t id, Document& doc, const Selection& selection, AppState& app,
                  int32_t& overlayMode, Host& host) {
    const auto item = std::find(cmd::colors.begin(), cmd::colors.end(), id);
    if (item == cmd::colors.end()) return false;
    const auto index = static_cast<int32_t>(item - cmd::colors.begin());
    Rgb color{};
    if (index == otherIndex) {
        const std::optional<Rgb> chosen = host.chooseColor(app.drawingColor);
        if (!chosen) return true;
        color = *chosen;
    } else {
        color = itemColors[idx(index)];
    }
    if (selection.exists) {
        recolourSelection(doc, color);
        overlayMode = overlayShown;
        host.invalidate();
        return true;
    }
    app.drawingColor = color;
    app.colorIndex = index;
    for (size_t i = 0; i < cmd::colors.size(); ++i)
        host.checkCommand(cmd::colors[i], static_cast<int32_t>(i) == index);
    return true;
}

} // namespace kestro
