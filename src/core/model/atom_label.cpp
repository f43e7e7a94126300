// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/atom_label.h"

#include "core/model/elements.h"

#include <cstdlib>

namespace kestro {

namespace {

constexpr int32_t deuterium = 2, tritium = 3;
/// Counts above this are not read as counts.
constexpr int32_t largestCount = 999;

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
/// '+', '-', or the en dash a keyboard or word processor may give for a minus.
int32_t signOf(char c) {
    if (c == '+') return 1;
    if (c == '-' || c == '\x96') return -1;
    return 0;
}

/// Reads the text of a label from left to right.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    char at(size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    void skip(size_t n) { pos_ += n; }
    size_t pos() const { return pos_; }
    void rewind(size_t pos) { pos_ = pos; }

    /// A run of digits, or -1 when none starts here (or it is too long to be a count).
    int32_t number() {
        int32_t value = 0;
        size_t n = 0;
        while (isDigit(at(n))) {
            value = value * 10 + (at(n) - '0');
            if (value > largestCount) return -1;
            ++n;
        }
        if (n == 0) return -1;
        skip(n);
        return value;
    }

    /// "H" with its count: 1 when no digits follow; 0 when no hydrogen starts here.
    int32_t hydrogens() {
        if (at() != 'H' || isLower(at(1))) return 0;
        skip(1);
        const int32_t n = number();
        return n < 0 ? 1 : n;
    }

    /// An element symbol: an upper-case letter and the lower-case letter after it, if any.
    /// Deuterium and tritium give hydrogen with their mass. Nothing when the letters name no
    /// element.
    std::optional<LabelAtom> symbol() {
        if (!isUpper(at())) return std::nullopt;
        const size_t length = isLower(at(1)) ? 2 : 1;
        const std::string_view s = text_.substr(pos_, length);
        LabelAtom atom;
        if (s == "D" || s == "T") {
            atom.element = hydrogen;
            atom.isotope = s == "D" ? deuterium : tritium;
        } else {
            atom.element = atomicNumberOf(s);
            if (atom.element == 0) return std::nullopt;
        }
        skip(length);
        return atom;
    }

    /// "+", "-", "2+", "+2", "++"; 0 when no charge starts here.
    int32_t charge() {
        const size_t start = pos_;
        if (const int32_t magnitude = number(); magnitude > 0) {
            if (const int32_t sign = signOf(at()); sign != 0) {
                skip(1);
                return sign * magnitude;
            }
            rewind(start);
            return 0;
        }
        const int32_t sign = signOf(at());
        if (sign == 0) return 0;
        skip(1);
        if (const int32_t magnitude = number(); magnitude > 0) return sign * magnitude;
        int32_t count = 1;
        while (signOf(at()) == sign) {
            skip(1);
            ++count;
        }
        return sign * count;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<LabelAtom> readLabelAtom(std::string_view text) {
    Cursor c(trimmed(text));
    const size_t start = c.pos();
    int32_t isotope = c.number();
    if (isotope >= 0 && !isUpper(c.at())) return std::nullopt;

    // Hydrogens before the symbol: "H2N", "HO", "H3N+"; a lone "H" or "H2" is hydrogen itself.
    int32_t before = 0;
    if (isotope < 0) {
        before = c.hydrogens();
        if (before > 0) {
            const size_t afterHydrogens = c.pos();
            const std::optional<LabelAtom> next = c.symbol();
            c.rewind(afterHydrogens);
            if (!next || next->element == hydrogen) {
                before = 0;
                c.rewind(start);
            }
        }
    }

    const bool plainHydrogen = c.at() == 'H';
    std::optional<LabelAtom> atom = c.symbol();
    if (!atom) return std::nullopt;
    if (isotope > 0) {
        if (atom->isotope != 0) return std::nullopt; // "2D"
        atom->isotope = isotope;
    }
    if (before > 0) {
        atom->hydrogens = before;
        atom->hydrogensFirst = true;
    } else if (atom->element == hydrogen && plainHydrogen && isDigit(c.at())) {
        // "H2": the formula of hydrogen, one hydrogen besides the atom.
        const size_t digits = c.pos();
        if (const int32_t n = c.number(); n >= 2)
            atom->hydrogens = n - 1;
        else
            c.rewind(digits);
    } else {
        atom->hydrogens = c.hydrogens();
    }
    atom->charge = c.charge();
    atom->whole = c.atEnd();
    return atom;
}

std::string labelAtomText(const LabelAtom& atom) {
    std::string text;
    const bool heavyHydrogen =
        atom.element == hydrogen && (atom.isotope == deuterium || atom.isotope == tritium);
    const bool first = atom.hydrogensFirst && atom.isotope == 0 && atom.element != hydrogen;
    const auto hydrogens = [&] {
        text += 'H';
        if (atom.hydrogens > 1) text += std::to_string(atom.hydrogens);
    };
    if (atom.isotope != 0 && !heavyHydrogen) text += std::to_string(atom.isotope);
    if (first && atom.hydrogens > 0) hydrogens();
    if (heavyHydrogen)
        text += atom.isotope == deuterium ? 'D' : 'T';
    else
        text += elementSymbol(atom.element);
    if (!first && atom.hydrogens > 0) {
        if (atom.element == hydrogen && !heavyHydrogen)
            text += std::to_string(atom.hydrogens + 1);
        else
            hydrogens();
    }
    if (atom.charge != 0) {
        const char sign = atom.charge > 0 ? '+' : '-';
        const std::string magnitude =
            std::abs(atom.charge) == 1 ? std::string() : std::to_string(std::abs(atom.charge));
        // After hydrogens the magnitude goes behind the sign: "NH3+2", not "NH32+".
        if (text.back() == 'H' || isDigit(text.back()))
            text += sign + magnitude;
        else
            text += magnitude + sign;
    }
    return text;
}

} // namespace kestro
