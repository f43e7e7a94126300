// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/valence.h"

#include "core/common/texts.h"
#include "core/model/elements.h"
#include "core/model/molecule.h"
#include "core/model/store.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace kestro {

namespace {

// Decides whether an atom carries more bonds and hydrogens than its valence limit allows, and
// words the finding in English or Russian. valenceExcess gathers the figures for one atom and
// returns nothing when they fit or no limit applies. valenceExcessText turns a returned excess
// into a sentence without needing the document again. An atom other than carbon gets a second,
// more lenient count of its aromatic bonds before it is reported.
constexpr int32_t aromaticBond = 4;

// `element` is the atomic number, so carbon is 6 here, unlike the Element::C code 1 held in
// Atom::type.
struct ElementName {
    int32_t element;
    Text name;
};

/// The elements that have a standard valence to exceed.
constexpr std::array<ElementName, 44> elementNames{{
    {1, {"Hydrogen", "Водород"}},    {2, {"Helium", "Гелий"}},      {3, {"Lithium", "Литий"}},
    {4, {"Beryllium", "Бериллий"}},  {5, {"Boron", "Бор"}},         {6, {"Carbon", "Углерод"}},
    {7, {"Nitrogen", "Азот"}},       {8, {"Oxygen", "Кислород"}},   {9, {"Fluorine", "Фтор"}},
    {10, {"Neon", "Неон"}},          {11, {"Sodium", "Натрий"}},    {12, {"Magnesium", "Магний"}},
    {13, {"Aluminium", "Алюминий"}}, {14, {"Silicon", "Кремний"}},  {15, {"Phosphorus", "Фосфор"}},
    {16, {"Sulfur", "Сера"}},        {17, {"Chlorine", "Хлор"}},    {18, {"Argon", "Аргон"}},
    {19, {"Potassium", "Калий"}},    {20, {"Calcium", "Кальций"}},  {31, {"Gallium", "Галлий"}},
    {32, {"Germanium", "Германий"}}, {33, {"Arsenic", "Мышьяк"}},   {34, {"Selenium", "Селен"}},
    {35, {"Bromine", "Бром"}},       {36, {"Krypton", "Криптон"}},  {37, {"Rubidium", "Рубидий"}},
    {38, {"Strontium", "Стронций"}}, {49, {"Indium", "Индий"}},     {50, {"Tin", "Олово"}},
    {51, {"Antimony", "Сурьма"}},    {52, {"Tellurium", "Теллур"}}, {53, {"Iodine", "Иод"}},
    {54, {"Xenon", "Ксенон"}},       {55, {"Caesium", "Цезий"}},    {56, {"Barium", "Барий"}},
    {81, {"Thallium", "Таллий"}},    {82, {"Lead", "Свинец"}},      {83, {"Bismuth", "Висмут"}},
    {84, {"Polonium", "Полоний"}},   {85, {"Astatine", "Астат"}},   {86, {"Radon", "Радон"}},
    {87, {"Francium", "Франций"}},   {88, {"Radium", "Радий"}},
}};

// An element outside the table is shown by its symbol.
std::string nameOf(int32_t element, int32_t language) {
    for (const ElementName& e : elementNames)
        if (e.element == element) return std::string(e.name.in(language));
    return std::string(elementSymbol(element));
}

int32_t aromaticBondsAt(const Document& doc, int32_t a) {
    int32_t n = 0;
    // Each comparison adds 1 or 0 to the total.
    for (const Neighbour& b : doc.neighbours[static_cast<size_t>(a)])
        n += doc.bonds[static_cast<size_t>(b.bond)].type == aromaticBond;
    return n;
}

/// "5 bonds", "1 hydrogen"; in Russian in the instrumental case that follows "с".
std::string counted(int64_t n, Text one, Text many, int32_t language) {
    // Russian uses the singular form for numbers ending in 1 except those ending in 11, so 1, 21
    // and 101 take it but 11 and 111 do not. English uses it for 1 alone.
    const bool singular = language == Russian ? n % 10 == 1 && n % 100 != 11 : n == 1;
    return std::to_string(n) + ' ' + std::string((singular ? one : many).in(language));
}

std::string withSign(int64_t n) {
    // Negative numbers bring their own minus sign, and zero gets none.
    return (n > 0 ? "+" : "") + std::to_string(n);
}

} // namespace

std::optional<ValenceExcess> valenceExcess(const Document& doc, int32_t a) {
    const MolAtom atom = moleculeAtomOf(doc, a);
    // An atom of another kind, or one without a known limit, yields no result, which does not mean
    // that its valence was found to fit.
    if (atom.kind != AtomText::Symbol) return std::nullopt;
    const std::optional<int64_t> limit = valenceLimit(atom.element, atom.charge);
    if (!limit) return std::nullopt;
    ValenceExcess excess{atom.element, atom.charge, bondOrdersAt(doc, a),
                         std::max(atom.hydrogens, 0), *limit};
    // Captures by reference, so calling it again after `bonds` is lowered tests the new figure.
    // The sum is made in 64 bits to avoid overflow.
    const auto fits = [&] { return int64_t{excess.bonds} + excess.hydrogens <= excess.limit; };
    if (fits()) return std::nullopt;
    if (atom.element != carbon) {
        // Its aromatic bonds as single ones: the atom gives the ring a lone pair.
        excess.bonds -= aromaticBondsAt(doc, a) / 2;
        if (fits()) return std::nullopt;
    }
    return excess;
}

std::string valenceExcessText(const ValenceExcess& e, int32_t language) {
    // Collecting the parts first lets the joining loop know which is last. Nitrogen with charge 1,
    // 4 bonds, 1 hydrogen and limit 4 reads "Nitrogen with charge +1, 4 bonds and 1 hydrogen: at
    // most 4".
    std::vector<std::string> parts;
    if (e.charge != 0)
        parts.push_back(std::string(Text{"charge ", "зарядом "}.in(language)) + withSign(e.charge));
    // The bond count is given even when it is zero, so the list has at least one part; a zero
    // charge or hydrogen count is left out.
    parts.push_back(counted(e.bonds, {"bond", "связью"}, {"bonds", "связями"}, language));
    if (e.hydrogens > 0)
        parts.push_back(counted(e.hydrogens, {"hydrogen", "атомом водорода"},
                                {"hydrogens", "атомами водорода"}, language));
    constexpr Text lastJoin{" and ", " и "};
    std::string text =
        nameOf(e.element, language) + std::string(Text{" with ", " с "}.in(language));
    for (size_t i = 0; i < parts.size(); ++i) {
        // A comma goes before the middle parts and "and" before the last; with two parts only
        // "and" is used.
        if (i > 0) text += i + 1 < parts.size() ? std::string_view(", ") : lastJoin.in(language);
        text += parts[i];
    }
    // A negative limit is shown as 0.
    return text + std::string(Text{": at most ", ": не более "}.in(language)) +
           std::to_string(std::max<int64_t>(e.limit, 0));
}

} // namespace kestro
