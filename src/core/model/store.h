// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The document store: atom, bond, structure and label tables of one drawing.
#pragma once

#include "core/model/object_type.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

/// Element codes of `Atom::type`, in their own scope: Element::C, Element::N, ...
namespace Element {
enum Code : int32_t { NoElement = 0, C = 1, N = 2, O = 3, S = 4, F = 5, Cl = 6, Br = 7 };
} // namespace Element

struct Atom {
    int32_t type = 0;
    int32_t label = -1; ///< label showing this atom, -1 for none
    float x = 0, y = 0;
    bool selected = false;
    int32_t structure = -1; ///< ring structure made with this atom's ring, -1 for none
    float anchorx = 0, anchory = 0;
};

struct Bond {
    int32_t start = -1, end = -1;
    int32_t type = 0;   ///< 1 single, 2 double, 3 triple, 4 aromatic
    int32_t typeex = 0; ///< single-bond variant: 0 plain, 1 wedge, 2 hashed wedge, 3 bold band,
                        ///< 4 hashed band, 5 dashed, 6 wavy
    float width = 0, anchorwidth = 0;
    int32_t colorr = 0, colorg = 0, colorb = 0;
    float rate = 1.0f, anchorrate = 1.0f;
};

/// Single-bond variants of `Bond::typeex`.
inline constexpr int32_t wedgeBond = 1, hashedWedgeBond = 2, boldBandBond = 3, hashedBandBond = 4,
                         dashedBond = 5, wavyBond = 6;

struct Structure {
    ObjectType type{};
    bool selected = false;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    double angle = 0.0;
    float anchorx = 0, anchory = 0, anchorx2 = 0, anchory2 = 0;
};

struct Label {
    static constexpr size_t maxText = 255;
    std::string text;    ///< bytes in the label's code page, at most maxText, no NUL
    uint8_t formula = 0; ///< 0 plain text, 1 formula
    float left = 0, right = 0, top = 0, bottom = 0;
    bool selected = false;
    float anchorleft = 0, anchorright = 0, anchortop = 0, anchorbottom = 0;
    int32_t atom = -1; ///< atom shown by this label, -1 for a free label
    int32_t size = 0, anchorsize = 0;
    int32_t font = 0; ///< font table index
    int32_t colorr = 0, colorg = 0, colorb = 0;
    int32_t colorbr = 0, colorbg = 0, colorbb = 0;
    uint8_t transparent = 0, bold = 0, underline = 0, strikeout = 0, italic = 0;
    int32_t angle = 0;
    int32_t charset = 0;
    int32_t align = 0; ///< 0 none, 1 centred, 2 ending on the atom, 3 starting on the atom
};

/// Version fields of the last file read, shown in the Properties dialog.
struct FileVersion {
    std::string major, minor, generator, generatorMajor, generatorMinor;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

/// One entry of an atom's neighbour list: the atom at the other end and the bond joining them.
struct Neighbour {
    int32_t atom;
    int32_t bond;
};

/// The drawing. Each table is a vector whose size is the table's capacity; live entries are
/// 0..count-1 and every entry from count on holds the free-entry values. Bonds between atoms are
/// held as per-atom neighbour lists sorted by atom index, so a pair lookup costs the degree and
/// memory stays linear. Change bonds only through the functions below; their `type` may be set
/// directly.
struct Document {
    static constexpr size_t maxInfo = 95;

    std::vector<Atom> atoms;
    std::vector<Bond> bonds;
    std::vector<Structure> structures;
    std::vector<Label> labels;
    int32_t atomCount = 0, bondCount = 0, structureCount = 0, labelCount = 0;
    std::vector<std::vector<Neighbour>> neighbours; ///< one list per atom entry
    std::string title, author;                      ///< at most maxInfo bytes each
    FileVersion version;

    Document();
};

constexpr int32_t atomHeadroom = 10, bondHeadroom = 10, structureHeadroom = 5, labelHeadroom = 5;

/// Empties every table: capacity 2, count 0, free-entry values. Title, author and version stay.
void resetStore(Document& doc);
/// Grows bonds, atoms, structures and labels (in that order) that are short of free entries.
void ensureHeadroom(Document& doc);
void growAtoms(Document& doc, int32_t n);
void growBonds(Document& doc, int32_t n);
void growStructures(Document& doc, int32_t n);
void growLabels(Document& doc, int32_t n);

/// Appends an entry to a table and returns its index; the entry holds the free-entry values.
/// A full table first grows by its headroom. Callers that add several entries make room for
/// them beforehand (ensureHeadroom), as the readers and the paste do.
int32_t appendAtom(Document& doc);
int32_t appendStructure(Document& doc);
int32_t appendLabel(Document& doc);

/// Appends a bond. Refuses (returns false, changes nothing) a bond whose ends are not two
/// distinct live atoms or that would join an already bonded pair. Colours keep their low byte.
bool addBond(Document& doc, int32_t start, int32_t end, int32_t type, int32_t typeex, float width,
             float rate, int32_t colorr, int32_t colorg, int32_t colorb);
/// Index of the bond joining a and b in either order, -1 for none.
int32_t findBond(const Document& doc, int32_t a, int32_t b);
/// Type of the bond joining a and b, 0 for none (the adjacency cell).
int32_t bondType(const Document& doc, int32_t a, int32_t b);
/// Number of bonds ending at atom a.
inline int32_t degree(const Document& doc, int32_t a) {
    return static_cast<int32_t>(doc.neighbours[static_cast<size_t>(a)].size());
}
/// Removes the bond joining a and b, if any; the last bond moves into its place.
void removeBond(Document& doc, int32_t a, int32_t b);

/// Removes atom a with its bonds; its label stays as a free label. The last atom moves into a.
void removeAtom(Document& doc, int32_t a);
/// Removes structure s; atoms bound to it are unbound. The last structure moves into s.
void removeStructure(Document& doc, int32_t s);
/// Removes label l; an atom it showed becomes carbon. The last label moves into l.
void removeLabel(Document& doc, int32_t l);

/// Sets a label's text, cut at the first NUL and at Label::maxText bytes.
void setLabelText(Label& label, std::string_view text);
/// Sets title or author, cut at the first NUL and at Document::maxInfo bytes.
void setInfoText(std::string& field, std::string_view text);

/// Copies the positions of every atom, structure and label (and label sizes) into their anchor
/// fields, and with `bondWidths` every bond's width into `anchorwidth` (Select All does).
void setAnchors(Document& doc, bool bondWidths);
/// Remembers every bond's width and rate in its anchors when a resize begins.
void setResizeAnchors(Document& doc);

/// True when the store holds no atom, bond, structure or label.
bool isEmpty(const Document& doc);

} // namespace kestro
