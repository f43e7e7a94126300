// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The program's preferences, kept in "kestro.ini" in the installation folder.
#pragma once

#include <cstdint>

namespace kestro {

/// The member initializers are also what a key missing from the file reads as; the keys are in
/// app/settings_keys.h.
struct Settings {
    // Section "Options".
    bool showSplash = true;
    bool atomNumber = false;
    bool changeWidthOnResize = false;
    bool rememberBondLength = true;
    bool style = true; ///< new labels in formula style
    bool notify = true;
    bool showCH3Terminal = false;
    int32_t fontItem = 11; ///< index into the label size list
    int32_t font = 1;      ///< index into the font table
    int32_t charset = 0;   ///< 0 Default, 1 Russian, 2 Greek
    bool fontTransparent = true;
    bool fontUnderlined = false;
    bool fontStricked = false;
    bool fontItalic = false; ///< italic
    bool fontBold = false;
    bool startupNew = true;
    bool showRuler = true;
    bool statusBar = true;
    bool pageEdges = true;
    bool drawGrid = false;
    bool colorFormulae = true;
    bool standardKeys = false;    ///< Ctrl+X cuts instead of ending the program
    bool valenceWarnings = true;  ///< atoms of impossible valence are marked on the canvas
    int32_t language = 0;         ///< `lang`, the interface language of the last run (1 Russian)
    int32_t firstBoot = 0;        ///< `1stboot` as read: 0 means the program never started before
    int32_t zoom = 100;           ///< of the draw window, in percent
    int32_t autosaveSeconds = 60; ///< how far the recovery copy may lag behind; 0 keeps none
    int32_t undoMemoryMB = 256;   ///< memory the undo history may take, in megabytes
    // Section "Colors": default text and background colour of new labels.
    int32_t colR = 0, colG = 0, colB = 0;
    int32_t bColR = 255, bColG = 255, bColB = 255;
    // Section "Bond".
    float length = 25.0f;
    float width = 1.3f;
    float rate = 1.0f; ///< line spacing of new bonds (Bond.rate)
    // Section "Pictures": the PNG, SVG and PDF files of Save As and the clipboard's bitmap.
    int32_t pictureDpi = 300;        ///< pixels an inch of a PNG and of the clipboard's bitmap
    bool pictureCrop = true;         ///< the drawing's box instead of the page
    int32_t pictureMargin = 5;       ///< units of white around the cropped drawing
    bool pictureTransparent = false; ///< PNG and SVG without the white background

    friend bool operator==(const Settings&, const Settings&) = default;
};

/// Label size list: index (`FontItem`) to font size; an index outside 0-16 takes the nearest end.
int32_t labelSizeForItem(int32_t item);

} // namespace kestro
