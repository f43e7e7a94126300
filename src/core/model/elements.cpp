// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/elements.h"

#include "core/model/store.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kestro {

namespace {

// Answers questions about elements from one constant table in order of atomic number. rowOf finds
// the row, and its null for numbers outside the table becomes zero, an empty symbol or no limit in
// the callers. impliedHydrogens and valenceLimit read the same valence bits and shift them by
// charge through valenceShift, so the two agree on what a charged atom can hold. The conversions
// between the store's atom types and atomic numbers at the end do not use the table.
struct ElementRow {
    std::string_view symbol;
    int32_t commonIsotope = 0;
    uint8_t valences = 0;     ///< bit v: v is a standard valence; none: no implied hydrogens
    bool early = false;       ///< left of carbon: hydrogens add as hydride
    bool openValence = false; ///< bonds beyond the largest valence are allowed
};

template <class... V> constexpr uint8_t valences(V... v) {
    return static_cast<uint8_t>(((1u << v) | ...));
}

// The position is the atomic number less one, so a row added or moved anywhere but in its place
// renumbers the elements after it. Rows with only a symbol and an isotope have an empty mask.
constexpr std::array<ElementRow, lastElement> table = {{
    {"H", 1, valences(1), true},
    {"He", 4, valences(0), true},
    {"Li", 7, valences(1), true},
    {"Be", 9, valences(2), true},
    {"B", 11, valences(3), true},
    {"C", 12, valences(4), false},
    {"N", 14, valences(3), false},
    {"O", 16, valences(2), false},
    {"F", 19, valences(1), false},
    {"Ne", 20, valences(0), false},
    {"Na", 23, valences(1), true},
    {"Mg", 24, valences(2), true, true},
    {"Al", 27, valences(3, 6), true},
    {"Si", 28, valences(4, 6), false},
    {"P", 31, valences(3, 5, 7), false},
    {"S", 32, valences(2, 4, 6), false},
    {"Cl", 35, valences(1), false},
    {"Ar", 40, valences(0), false},
    {"K", 39, valences(1), true},
    {"Ca", 40, valences(2), true, true},
    {"Sc", 45},
    {"Ti", 48},
    {"V", 50},
    {"Cr", 52},
    {"Mn", 55},
    {"Fe", 56},
    {"Co", 59},
    {"Ni", 58},
    {"Cu", 63},
    {"Zn", 64},
    {"Ga", 69, valences(3), true},
    {"Ge", 74, valences(4), false},
    {"As", 75, valences(3, 5, 7), false},
    {"Se", 80, valences(2, 4, 6), false},
    {"Br", 79, valences(1), false},
    {"Kr", 84, valences(0), false},
    {"Rb", 85, valences(1), true},
    {"Sr", 88, valences(2), true, true},
    {"Y", 89},
    {"Zr", 90},
    {"Nb", 93},
    {"Mo", 98},
    {"Tc", 97},
    {"Ru", 102},
    {"Rh", 103},
    {"Pd", 106},
    {"Ag", 107},
    {"Cd", 114},
    {"In", 115, valences(3), true},
    {"Sn", 120, valences(2, 4), false},
    {"Sb", 121, valences(3, 5, 7), false},
    {"Te", 130, valences(2, 4, 6), false},
    {"I", 127, valences(1, 3, 5), false},
    {"Xe", 132, valences(0, 2, 4, 6), false},
    {"Cs", 133, valences(1), true},
    {"Ba", 138, valences(2), true, true},
    {"La", 139},
    {"Ce", 140},
    {"Pr", 141},
    {"Nd", 142},
    {"Pm", 145},
    {"Sm", 152},
    {"Eu", 153},
    {"Gd", 158},
    {"Tb", 159},
    {"Dy", 164},
    {"Ho", 165},
    {"Er", 166},
    {"Tm", 169},
    {"Yb", 174},
    {"Lu", 175},
    {"Hf", 180},
    {"Ta", 181},
    {"W", 184},
    {"Re", 187},
    {"Os", 192},
    {"Ir", 193},
    {"Pt", 195},
    {"Au", 197},
    {"Hg", 202},
    {"Tl", 205, valences(3), true},
    {"Pb", 208, valences(2, 4), false},
    {"Bi", 209, valences(3, 5, 7), false},
    {"Po", 209, valences(2, 4, 6), false},
    {"At", 210, valences(1, 3, 5), false},
    {"Rn", 211, valences(0), false},
    {"Fr", 223, valences(1), true},
    {"Ra", 223, valences(2), true, true},
    {"Ac", 227},
    {"Th", 232},
    {"Pa", 231},
    {"U", 238},
    {"Np", 236},
    {"Pu", 238},
    {"Am", 241},
    {"Cm", 243},
    {"Bk", 247},
    {"Cf", 249},
    {"Es", 252},
    {"Fm", 257},
    {"Md", 258},
    {"No", 259},
    {"Lr", 262},
    {"Rf", 267},
    {"Db", 268},
    {"Sg", 271},
    {"Bh", 270},
    {"Hs", 269},
    {"Mt", 278},
    {"Ds", 281},
    {"Rg", 281},
    {"Cn", 285},
    {"Nh", 284},
    {"Fl", 289},
    {"Mc", 288},
    {"Lv", 293},
    {"Ts", 292},
    {"Og", 294},
}};

const ElementRow* rowOf(int32_t element) {
    return element >= 1 && element <= lastElement ? &table[static_cast<size_t>(element - 1)]
                                                  : nullptr;
}

/// The charge as it moves the valence: hydride-forming elements and carbon lose one per charge.
/// In 64 bits, so that no charge a file can give overflows.
int64_t valenceShift(const ElementRow& row, int32_t element, int32_t charge) {
    int64_t shift = charge;
    // Boron with charge -1 gets shift +1 and holds four bonds; nitrogen with charge +1 also gets
    // +1 and holds four. Carbon loses one for either sign, so both its ions hold three.
    if (row.early) shift = -shift;
    if (element == carbon && shift > 0) shift = -shift;
    return shift;
}

} // namespace

int32_t atomicNumberOf(std::string_view symbol) {
    if (symbol.empty() || symbol.size() > 2) return 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].symbol == symbol) return static_cast<int32_t>(i + 1);
    return 0;
}

std::string_view elementSymbol(int32_t element) {
    const ElementRow* row = rowOf(element);
    return row ? row->symbol : std::string_view();
}

int32_t commonIsotope(int32_t element) {
    const ElementRow* row = rowOf(element);
    return row ? row->commonIsotope : 0;
}

int32_t impliedHydrogens(int32_t element, int32_t charge, int32_t bondOrders) {
    const ElementRow* row = rowOf(element);
    if (!row) return 0;
    const int64_t shift = valenceShift(*row, element, charge);
    // Going upwards finds the least valence that fits: sulphur with bond orders of 3 passes over
    // 2, stops at 4 and carries one hydrogen. Bonds beyond the largest shifted valence match
    // nothing and give 0. The result is capped because an extreme charge can push it past 32 bits.
    for (int32_t v = 0; v < 8; ++v)
        if ((row->valences >> v & 1u) && bondOrders <= v + shift)
            return static_cast<int32_t>(
                std::min<int64_t>(v + shift - bondOrders, std::numeric_limits<int32_t>::max()));
    return 0;
}

std::optional<int64_t> valenceLimit(int32_t element, int32_t charge) {
    const ElementRow* row = rowOf(element);
    // The empty mask has to be ruled out before the loop below, which stops only at a set bit.
    if (!row || row->valences == 0 || row->openValence) return std::nullopt;
    int32_t largest = 7;
    while (!(row->valences >> largest & 1u))
        --largest;
    // Charged nitrogen (+1) gives 3 + 1 = 4, neutral phosphorus 7.
    return largest + valenceShift(*row, element, charge);
}

bool valenceHolds(int32_t element, int32_t charge, int32_t total) {
    // A total equal to the limit still fits: neutral carbon accepts 4 and refuses 5. No limit
    // accepts any total.
    const std::optional<int64_t> limit = valenceLimit(element, charge);
    return !limit || total <= *limit;
}

int32_t atomicNumberOfType(int32_t type) {
    switch (type) {
    case Element::C:
        return carbon;
    case Element::N:
        return 7;
    case Element::O:
        return 8;
    case Element::S:
        return 16;
    case Element::F:
        return 9;
    case Element::Cl:
        return 17;
    case Element::Br:
        return 35;
    default:
        return 0;
    }
}

int32_t atomTypeOf(int32_t element) {
    // Searching through atomicNumberOfType keeps the two directions in step. It relies on the type
    // codes from C to Br being consecutive; an element without a type, such as hydrogen, falls
    // through to NoElement.
    for (int32_t type = Element::C; type <= Element::Br; ++type)
        if (atomicNumberOfType(type) == element) return type;
    return Element::NoElement;
}

} // namespace kestro
