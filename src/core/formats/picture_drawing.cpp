// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/picture_drawing.h"

#include "core/common/base64.h"
#include "core/formats/ksb.h"
#include "core/model/store.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace kestro {
namespace {

using namespace std::string_view_literals;

// Puts a KSB document into PNG, SVG, EMF and PDF data and takes it back out. Writers return the
// picture unchanged when they can't find the place for the drawing, so a caller still gets a
// usable file. Readers start at drawingInPicture, which picks a format by content and hands the
// bytes to one scanner. Each scanner returns a Found, with "missing" when no mark of a drawing
// turns up and "damaged" when the mark is there but its content can't be taken out. Nothing is
// shared between calls except the constant marks and the CRC tables.
constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n"sv;
// The writers and scanners share these marks. Changing one makes the drawings in already written
// pictures impossible to find.
constexpr std::string_view pngKeyword = "Kestrobel drawing";
constexpr std::string_view svgNamespace = "urn:kestrobel:drawing";
constexpr std::string_view emfTag = "KSBD";
constexpr uint32_t emrComment = 70, emrHeader = 1, emrEof = 14;
constexpr std::string_view pdfFileName = "drawing.ksb";
// In a PDF name #2F stands for a slash. inPdf searches for exactly these bytes, so a file spelling
// the name otherwise counts as having no drawing.
constexpr std::string_view pdfSubtype = "/Subtype /application#2Fx-kestrobel-drawing";

// PNG

/// Table k gives the CRC of a byte followed by k zero bytes, so that eight bytes are taken at
/// once.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Table 0 is the usual bytewise table for the reflected polynomial. Each later table pushes the
// previous one's entry through one more zero byte.
CrcTables crcTables() {
    CrcTables t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (size_t k = 1; k < t.size(); ++k)
        for (size_t n = 0; n < 256; ++n)
            t[k][n] = t[0][t[k - 1][n] & 0xFF] ^ (t[k - 1][n] >> 8);
    return t;
}

// The CRC-32 that PNG uses, with the register inverted at the start and the end. Nine bytes take
// one round of the eight-byte loop and one of the tail loop; "123456789" gives 0xCBF43926.
uint32_t crc32(std::string_view bytes) {
    static const CrcTables t = crcTables();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; n -= 8, p += 8) {
        // Assembled by shifts, so the result doesn't depend on the machine's byte order. The first
        // byte has seven more after it in the block and therefore goes through table 7, the last
        // through table 0.
        const uint32_t lo = c ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                 uint32_t{p[3]} << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(v >> shift);
}

// The caller must make sure that four bytes exist at `at`; nothing is checked here. The cast to
// unsigned keeps bytes above 127 from being sign-extended into the higher ones.
uint32_t big32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Reads from the highest byte down, so 46 00 00 00 gives 70. As with big32, the caller checks the
// bounds.
uint32_t little32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 4; i-- > 0;)
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

void putLittle32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(v >> shift);
}

// A scanner's outcome; `ksb` is meaningful only when `result.done()`.
struct Found {
    IoResult result;
    std::string ksb;
};

Found found(std::string ksb) {
    return {{}, std::move(ksb)};
}

Found missing() {
    return {ioFailure(pictureWithoutDrawing), {}};
}

Found damaged() {
    return {ioFailure(pictureDrawingDamaged), {}};
}

// By the time this is called the drawing's mark has been found, so text that doesn't decode means
// damage, not absence.
Found fromBase64(std::string_view text) {
    std::optional<std::string> ksb = base64Decode(text);
    return ksb ? found(std::move(*ksb)) : damaged();
}

Found inPng(std::string_view file) {
    // Chunks: length, type, data, CRC of type and data.
    for (size_t at = pngSignature.size(); at + 12 <= file.size();) {
        const uint32_t length = big32(file, at);
        // The loop condition guarantees 12 bytes from `at`, so the subtraction can't wrap. A chunk
        // running past the end stops the search.
        if (length > file.size() - at - 12) return missing();
        const std::string_view type = file.substr(at + 4, 4);
        const std::string_view data = file.substr(at + 8, length);
        // The NUL must follow at once, or a longer keyword with the same beginning would match.
        // The size test comes first because it guards the index.
        if (type == "iTXt" && data.starts_with(pngKeyword) && data.size() > pngKeyword.size() &&
            data[pngKeyword.size()] == '\0') {
            // The CRC is checked for this chunk alone; other chunks are stepped over by length.
            if (crc32(file.substr(at + 4, 4 + length)) != big32(file, at + 8 + length))
                return damaged();
            // Compression flag and method, then the language tag and the translated keyword,
            // each ended by a NUL.
            std::string_view rest = data.substr(pngKeyword.size() + 1);
            // A nonzero flag means compressed text, which isn't unpacked here. The method byte is
            // skipped without a look.
            if (rest.size() < 2 || rest[0] != '\0') return damaged();
            rest.remove_prefix(2);
            // The writer leaves both fields empty, but filled ones are stepped over too, as long
            // as each has its NUL.
            for (int field = 0; field < 2; ++field) {
                const size_t end = rest.find('\0');
                if (end == std::string_view::npos) return damaged();
                rest.remove_prefix(end + 1);
            }
            return fromBase64(rest);
        }
        if (type == "IEND") break;
        at += 12 + length;
    }
    return missing();
}

// SVG

Found inSvg(std::string_view file) {
    // Searching for the namespace rather than the element name keeps this independent of any
    // prefix. The text then runs from the end of that tag to the next '<', a character Base64
    // doesn't contain.
    const size_t ns = file.find(svgNamespace);
    if (ns == std::string_view::npos) return missing();
    const size_t open = file.find('>', ns);
    if (open == std::string_view::npos) return damaged();
    const size_t close = file.find('<', open);
    if (close == std::string_view::npos) return damaged();
    return fromBase64(file.substr(open + 1, close - open - 1));
}

// EMF

Found inEmf(std::string_view file) {
    for (size_t at = 0; at + 8 <= file.size();) {
        const uint32_t type = little32(file, at), size = little32(file, at + 4);
        // The size counts the record's own 8-byte head. A size of 0 would keep the loop in place
        // forever, and one past the end would read outside the file.
        if (size < 8 || size % 4 != 0 || size > file.size() - at) return missing();
        if (type == emrComment && size >= 12) {
            // The count gives the data's exact length, since records are padded to four bytes. A
            // 5-byte document makes 9 bytes of data with the tag, and 12 + 9 = 21 is padded to 24;
            // the 3 padding bytes stay out.
            const uint32_t count = little32(file, at + 8);
            if (count <= size - 12) {
                const std::string_view data = file.substr(at + 12, count);
                if (data.starts_with(emfTag)) return found(std::string(data.substr(emfTag.size())));
            }
        }
        if (type == emrEof) break;
        at += size;
    }
    return missing();
}

// PDF

/// The number that follows `key` at or after `from`, skipping blanks.
std::optional<size_t> numberAfter(std::string_view text, std::string_view key, size_t from = 0) {
    // Takes the first match of the key. For a reference such as "/Root 5 0 R" the result is the
    // object number, 5. A missing key, a sign, a non-digit or a number too large for size_t gives
    // nothing.
    const size_t at = text.find(key, from);
    if (at == std::string_view::npos) return std::nullopt;
    size_t p = at + key.size();
    while (p < text.size() && (text[p] == ' ' || text[p] == '\r' || text[p] == '\n'))
        ++p;
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + p, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + p) return std::nullopt;
    return value;
}

Found inPdf(std::string_view file) {
    // The last match wins, because incremental updates are appended and the newest one stands
    // nearest the end.
    const size_t subtype = file.rfind(pdfSubtype);
    if (subtype == std::string_view::npos) return missing();
    const size_t dictStart = file.rfind("<<", subtype);
    const size_t streamAt = file.find("stream", subtype);
    if (dictStart == std::string_view::npos || streamAt == std::string_view::npos) return damaged();
    const std::string_view dict = file.substr(dictStart, streamAt - dictStart);
    const std::optional<size_t> length = numberAfter(dict, "/Length");
    // With a filter the stream's bytes wouldn't be the document itself, and no decoding is done
    // here.
    if (!length || dict.find("/Filter") != std::string_view::npos) return damaged();
    // Skips the word "stream" and the line end after it, CR LF or LF. Exactly one is taken, as the
    // next byte already belongs to the document.
    size_t data = streamAt + 6;
    if (file.substr(data, 2) == "\r\n")
        data += 2;
    else if (data < file.size() && file[data] == '\n')
        data += 1;
    else
        return damaged();
    if (*length > file.size() - data) return damaged();
    // The length decides where the data ends; searching for "endstream" could stop early inside
    // binary data.
    return found(std::string(file.substr(data, *length)));
}

/// The dictionary that starts at `at` ("<<" ... ">>", nested ones included), without its
/// brackets; nothing when it does not close.
std::optional<std::string_view> dictionaryAt(std::string_view text, size_t at) {
    // `at` must not lie beyond the text, or substr throws.
    if (text.substr(at, 2) != "<<") return std::nullopt;
    int depth = 0;
    for (size_t p = at; p + 1 < text.size(); ++p) {
        if (text[p] == '<' && text[p + 1] == '<') {
            ++depth;
            // Steps over the second bracket, so that ">>>>" counts as two closings and not three.
            ++p;
        } else if (text[p] == '>' && text[p + 1] == '>') {
            if (--depth == 0) return text.substr(at + 2, p - at - 2);
            ++p;
        }
    }
    return std::nullopt;
}

std::string pdfNumberText(size_t v) {
    return std::to_string(v);
}

// An entry must be exactly 20 bytes, since readers find it by multiplication: 1234 becomes
// "0000001234 00000 n \n". The min keeps the padding length from wrapping below zero.
std::string xrefEntry(size_t offset) {
    std::string s = std::to_string(offset);
    return std::string(10 - std::min<size_t>(10, s.size()), '0') + s + " 00000 n \n";
}

} // namespace

std::string pngWithDrawing(std::string_view png, std::string_view ksb) {
    // The signature, then IHDR's length, type, 13 data bytes and CRC: 33 bytes. IHDR must stay the
    // first chunk, so the drawing goes right behind it, where inPng meets it before any older one.
    constexpr size_t ihdrEnd = 8 + 4 + 4 + 13 + 4;
    if (!png.starts_with(pngSignature) || png.size() < ihdrEnd || png.substr(12, 4) != "IHDR")
        return std::string(png);
    std::string out;
    out.reserve(png.size() + pngKeyword.size() + base64Size(ksb.size()) + 20);
    out += png.substr(0, ihdrEnd);
    const size_t lengthAt = out.size();
    // A placeholder, filled in once the Base64 text is written and its length known.
    putBig32(out, 0);
    const size_t chunkAt = out.size();
    out += "iTXt";
    out += pngKeyword;
    out += '\0';
    out += '\0'; // not compressed
    out += '\0'; // compression method
    out += '\0'; // no language tag
    out += '\0'; // no translated keyword
    appendBase64(out, ksb);
    // This view points into `out`, so it is taken after the last append to the chunk and used
    // before the next one can move the buffer.
    const std::string_view chunk = std::string_view(out).substr(chunkAt);
    // The length field leaves out the 4 type bytes, though the CRC covers them.
    const auto length = static_cast<uint32_t>(chunk.size() - 4);
    for (size_t i = 0; i < 4; ++i)
        out[lengthAt + i] = static_cast<char>(length >> (24 - 8 * i));
    putBig32(out, crc32(chunk));
    out += png.substr(ihdrEnd);
    return out;
}

namespace {

// Used for both the bare element and the whole SVG, so inSvg reads either. The newline after the
// start tag reaches base64Decode along with the text.
void appendDrawingElement(std::string& out, std::string_view ksb) {
    out += "<drawing xmlns=\"";
    out += svgNamespace;
    out += "\" encoding=\"base64\">\n";
    appendBase64(out, ksb);
    out += "</drawing>";
}

} // namespace

std::string svgDrawingMetadata(std::string_view ksb) {
    std::string element;
    appendDrawingElement(element, ksb);
    return element;
}

std::string svgWithDrawing(std::string_view svg, std::string_view ksb) {
    const size_t tag = svg.find("<svg");
    // A missing "<svg" passes its npos on, so one test covers both failures.
    const size_t end = tag == std::string_view::npos ? tag : svg.find('>', tag);
    if (end == std::string_view::npos) return std::string(svg);
    std::string out;
    out.reserve(svg.size() + base64Size(ksb.size()) + 128);
    out += svg.substr(0, end + 1);
    out += "\n<metadata>";
    appendDrawingElement(out, ksb);
    out += "</metadata>";
    out += svg.substr(end + 1);
    return out;
}

// Only the tag and the document; the record's type, size and count are not included.
std::string emfDrawingComment(std::string_view ksb) {
    std::string data(emfTag);
    data += ksb;
    return data;
}

// Appends an incremental update: existing bytes stay where they are, so old offsets remain valid
// and /Prev leads to them. Everything needed is found and checked before anything is written.
std::string pdfWithDrawing(std::string_view pdf, std::string_view ksb) {
    const size_t startxrefAt = pdf.rfind("startxref");
    if (startxrefAt == std::string_view::npos) return std::string(pdf);
    const std::optional<size_t> xref = numberAfter(pdf, "startxref", startxrefAt);
    const size_t trailerAt = pdf.rfind("trailer", startxrefAt);
    if (!xref || trailerAt == std::string_view::npos) return std::string(pdf);
    const std::string_view trailer = pdf.substr(trailerAt, startxrefAt - trailerAt);
    const std::optional<size_t> size = numberAfter(trailer, "/Size");
    const std::optional<size_t> root = numberAfter(trailer, "/Root");
    const std::optional<size_t> info = numberAfter(trailer, "/Info");
    // Bounding /Size by the file's length also keeps 20 * root small enough for the arithmetic
    // below.
    if (!size || !root || *xref >= pdf.size() || *root >= *size || *size > pdf.size())
        return std::string(pdf);

    // The catalog's offset from the cross-reference table: "xref", "0 N", 20-byte entries.
    const std::string_view table = pdf.substr(*xref);
    // Only a plain table is handled; a cross-reference stream leaves the file unchanged.
    if (!table.starts_with("xref")) return std::string(pdf);
    // The second newline ends the "0 N" line. With "xref\n0 6\n" it is at 8, so the entry of
    // object 1 begins at 8 + 1 + 20 = 29.
    const size_t firstEntry = table.find('\n', table.find('\n') + 1);
    const size_t entryAt = firstEntry + 1 + 20 * *root;
    if (firstEntry == std::string_view::npos || entryAt + 10 > table.size())
        return std::string(pdf);
    size_t catalogAt = 0;
    if (std::from_chars(table.data() + entryAt, table.data() + entryAt + 10, catalogAt).ec !=
            std::errc() ||
        catalogAt >= pdf.size())
        return std::string(pdf);
    const size_t dictAt = pdf.find("<<", catalogAt);
    const std::optional<std::string_view> catalog =
        dictAt == std::string_view::npos ? std::nullopt : dictionaryAt(pdf, dictAt);
    // A second /Names key would clash with the existing one, and merging name trees isn't
    // attempted.
    if (!catalog || catalog->find("/Names") != std::string_view::npos) return std::string(pdf);

    std::string out(pdf);
    if (out.back() != '\n') out += '\n';
    // Object numbers in use lie below /Size, so these two are free. With /Size 6 they are 6 and 7,
    // and the new /Size is 8.
    const size_t fileObject = *size, specObject = *size + 1;
    // Each offset is taken right before its object is appended; text inserted in between would
    // make the table wrong.
    const size_t fileAt = out.size();
    out += pdfNumberText(fileObject) + " 0 obj\n<<\n/Type /EmbeddedFile\n" +
           std::string(pdfSubtype) + "\n/Length " + pdfNumberText(ksb.size()) +
           "\n/Params << /Size " + pdfNumberText(ksb.size()) + " >>\n>>\nstream\n";
    out += ksb;
    // The newline before "endstream" isn't counted in /Length.
    out += "\nendstream\nendobj\n";
    const size_t specAt = out.size();
    out += pdfNumberText(specObject) + " 0 obj\n<<\n/Type /Filespec\n/F (" +
           std::string(pdfFileName) + ")\n/UF (" + std::string(pdfFileName) +
           ")\n/Desc (Kestrobel drawing)\n/EF << /F " + pdfNumberText(fileObject) +
           " 0 R >>\n>>\nendobj\n";
    const size_t newCatalogAt = out.size();
    // The catalog keeps its number and its old entries; this later copy replaces the earlier one
    // for readers.
    out += pdfNumberText(*root) + " 0 obj\n<<" + std::string(*catalog) +
           "/Names << /EmbeddedFiles << /Names [(" + std::string(pdfFileName) + ") " +
           pdfNumberText(specObject) + " 0 R] >> >>\n>>\nendobj\n";
    const size_t newXref = out.size();
    out += "xref\n0 1\n0000000000 65535 f \n";
    out += pdfNumberText(*root) + " 1\n" + xrefEntry(newCatalogAt);
    // One subsection covers both objects, so the entries must follow their numbers: file first,
    // then specification.
    out += pdfNumberText(fileObject) + " 2\n" + xrefEntry(fileAt) + xrefEntry(specAt);
    out += "trailer\n<<\n/Size " + pdfNumberText(*size + 2) + "\n";
    if (info) out += "/Info " + pdfNumberText(*info) + " 0 R\n";
    out += "/Root " + pdfNumberText(*root) + " 0 R\n/Prev " + pdfNumberText(*xref) +
           "\n>>\nstartxref\n" + pdfNumberText(newXref) + "\n%%EOF\n";
    return out;
}

// SVG is tried last because "<svg" is searched for anywhere in the file, while the others are
// known by fixed positions. `ksb` is changed only on success.
IoResult drawingInPicture(std::string_view file, std::string& ksb) {
    Found f = missing();
    if (file.starts_with(pngSignature))
        f = inPng(file);
    else if (file.starts_with("%PDF"))
        f = inPdf(file);
    else if (file.size() >= 44 && little32(file, 0) == emrHeader && file.substr(40, 4) == " EMF")
        f = inEmf(file);
    else if (file.find("<svg") != std::string_view::npos)
        f = inSvg(file);
    if (f.result.done()) ksb = std::move(f.ksb);
    // A member isn't moved implicitly on return, hence the explicit move.
    return std::move(f.result);
}

// Binary mode keeps line-end translation from altering the bytes. The KSB reader fills a separate
// document, which replaces the caller's only when reading succeeds.
IoResult readPicture(const std::string& path, Document& doc, const ReadContext& context) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ioFailure(fileOpenFailed);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string ksb;
    if (IoResult r = drawingInPicture(file, ksb); !r.done()) return r;
    std::istringstream stream(ksb);
    Document read;
    IoResult result = readKsb(stream, read, context);
    if (result.done()) doc = std::move(read);
    return result;
}

} // namespace kestro
