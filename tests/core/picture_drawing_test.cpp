// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/picture_drawing.h"

#include "core/common/base64.h"
#include "core/common/settings.h"
#include "core/formats/ksb.h"
#include "core/model/selection_bounds.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "core/render/selection_picture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

using namespace std::string_literals;

/// The smallest PNG: a 1 x 1 grey image.
const std::string tinyPng = "\x89PNG\r\n\x1a\n"
                            "\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\0\0\0\0\x3a\x7e\x9b\x55"
                            "\0\0\0\nIDAT\x78\x9c\x63\x60\0\0\0\x02\0\x01\xe2\x21\xbc\x33"
                            "\0\0\0\0IEND\xae\x42\x60\x82"s;

/// A document with bytes of every kind: CR LF line ends and Cyrillic label text.
const std::string document = "<ksb ver=2.1 generator=Kestrobel genver=2.6>\r\n"
                             "<info>\r\ntitle=\xD0\xE5\xE0\xEA\xF6\xE8\xFF;\r\n</info>\r\n"
                             "</ksb>\r\n";

// A root element with text inside and no drawing, so it serves both as the picture a document is
// put into and as one that has none.
const std::string minimalSvg = "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 1 1\">\n</svg>\n";

// The document goes in as a comment handed over while the metafile is written, so the result
// already holds it. The other kinds start from a finished picture and have it put in afterwards.
std::string minimalEmf() {
    RecordingSurface metrics;
    const Document doc;
    const Settings settings;
    return selectionMetafile(doc, settings, metrics, emfDrawingComment(document));
}

/// A PDF as the Qt writer makes one: catalog 2, cross-reference table, trailer.
std::string minimalPdf() {
    // Each object's offset is the length of the text just before the object is appended, so the
    // order of these statements matters. The header is 9 bytes, so object 1 stands at 9, and its
    // own 32 bytes put object 2 at 41.
    std::string pdf = "%PDF-1.4\n";
    const size_t one = pdf.size();
    pdf += "1 0 obj\n<<\n/Title (x)\n>>\nendobj\n";
    const size_t two = pdf.size();
    pdf += "2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n";
    const size_t three = pdf.size();
    pdf += "3 0 obj\n<<\n/Type /Pages\n/Kids [] /Count 0\n>>\nendobj\n";
    const size_t xref = pdf.size();
    // Cross-reference entries must be exactly 20 bytes: a ten-digit offset padded with zeros, then
    // ten more characters ending in a space and a line feed. Offset 9 becomes "0000000009 00000 n
    // " and the line feed.
    const auto entry = [](size_t at) {
        std::string s = std::to_string(at);
        return std::string(10 - s.size(), '0') + s + " 00000 n \n";
    };
    // Entry 0 is the head of the free list. The other three follow in object order, since an
    // entry's position gives its object number.
    pdf += "xref\n0 4\n0000000000 65535 f \n" + entry(one) + entry(two) + entry(three);
    pdf += "trailer\n<<\n/Size 4 \n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + " \n%%EOF";
    return pdf;
}

// One kind of picture ready to be read back; the name only labels a failure.
struct Container {
    const char* name;
    std::string file; ///< the picture with the document put in
};

std::vector<Container> containers() {
    return {{"png", pngWithDrawing(tinyPng, document)},
            {"svg", svgWithDrawing(minimalSvg, document)},
            {"emf", minimalEmf()},
            {"pdf", pdfWithDrawing(minimalPdf(), document)}};
}

// Expectations rather than assertions, so one failing kind does not hide the results of those
// after it.
TEST(PictureDrawing, EachPictureGivesBackTheDocumentByteForByte) {
    for (const Container& c : containers()) {
        std::string ksb;
        const IoResult r = drawingInPicture(c.file, ksb);
        EXPECT_TRUE(r.done()) << c.name;
        EXPECT_EQ(ksb, document) << c.name;
    }
}

TEST(PictureDrawing, ThePictureItselfIsKept) {
    const std::string png = pngWithDrawing(tinyPng, document);
    // The signature takes 8 bytes and the IHDR chunk 25, so the first 33 must stay in front. The
    // remaining bytes of tinyPng must close the file, which leaves the drawing between the two.
    EXPECT_EQ(png.substr(0, 33), tinyPng.substr(0, 33));
    EXPECT_EQ(png.substr(png.size() - (tinyPng.size() - 33)), tinyPng.substr(33));
    const std::string pdf = pdfWithDrawing(minimalPdf(), document);
    // The old file must remain as an unchanged prefix, because the offsets in its cross-reference
    // table count from the start of the file.
    EXPECT_EQ(pdf.substr(0, minimalPdf().size()), minimalPdf());
    // minimalPdf uses object numbers 0 to 3, so 5 can only be an object added with the drawing.
    EXPECT_NE(pdf.find("/Names << /EmbeddedFiles << /Names [(drawing.ksb) 5 0 R]"),
              std::string::npos);
    // An appended cross-reference section names the earlier one through /Prev; without it a reader
    // would not find the objects listed there.
    EXPECT_NE(pdf.find("/Prev "), std::string::npos);
    // minimalPdf ends without a line feed after its end mark, so this ending cannot be the old
    // one.
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
}

TEST(PictureDrawing, PicturesWithoutADrawingSaySoInBothLanguages) {
    // Three known kinds with nothing put in, a start that is none of them, and an empty file must
    // all give the same answer.
    const std::string foreign[] = {tinyPng, minimalSvg, minimalPdf(), "GIF89a", ""};
    for (const std::string& file : foreign) {
        std::string ksb = "untouched";
        const IoResult r = drawingInPicture(file, ksb);
        ASSERT_FALSE(r.done());
        // Stops the test before the message is dereferenced below.
        ASSERT_TRUE(r.message);
        EXPECT_EQ(r.message->en, pictureWithoutDrawing.en);
        EXPECT_EQ(r.message->ru, pictureWithoutDrawing.ru);
        // The output string is written only on success, so a caller's earlier text survives a
        // failure.
        EXPECT_EQ(ksb, "untouched");
    }
}

TEST(PictureDrawing, ADamagedDrawingIsNotTakenForADocument) {
    std::string png = pngWithDrawing(tinyPng, document);
    // The added chunk starts at byte 33 and its length and type fill 8 bytes, so byte 60 falls in
    // its data and the chunk can still be found.
    png[60] ^= 1; // inside the chunk: its check sum no longer matches
    std::string svg = svgWithDrawing(minimalSvg, document);
    // The closing tag has to be found: insert throws when given npos as the position.
    svg.insert(svg.find("</drawing>"), "!");
    for (const std::string& file : {png, svg}) {
        std::string ksb;
        const IoResult r = drawingInPicture(file, ksb);
        ASSERT_FALSE(r.done());
        // A drawing that is there but broken has its own message, apart from the one for a picture
        // without a drawing.
        EXPECT_EQ(r.message->en, pictureDrawingDamaged.en);
    }
}

TEST(PictureDrawing, ReadingAPictureWithoutADrawingLeavesTheDocument) {
    test::ScratchDir dir;
    test::writeFile(dir.file("plain.png"), tinyPng);
    RecordingSurface metrics;
    const Settings settings;
    Document doc;
    resetStore(doc);
    doc.title = "kept";
    EXPECT_FALSE(readPicture(dir.file("plain.png"), doc, {settings, metrics, {}}).done());
    EXPECT_EQ(doc.title, "kept");

    // Built in a lambda so that it can be const. The check inside is an expectation because a
    // fatal assertion cannot be used in a function that returns a value.
    const Document fixture = [&] {
        Document d;
        EXPECT_TRUE(readKsb(test::fixture("every_kind.ksb"), d, {settings, metrics, {}}).done());
        return d;
    }();
    test::writeFile(dir.file("drawing.svg"), svgWithDrawing(minimalSvg, writeKsb(fixture)));
    EXPECT_TRUE(readPicture(dir.file("drawing.svg"), doc, {settings, metrics, {}}).done());
    // The documents are compared through their written form, so anything writeKsb writes that was
    // lost or left over from the earlier doc shows up.
    EXPECT_EQ(writeKsb(doc), writeKsb(fixture));
}

/// Encoded after a prefix, which must stay as it was.
std::string base64Encode(const std::string& bytes) {
    std::string out = "<>";
    appendBase64(out, bytes);
    // base64Size has to count the line feeds too: "f" gives the 5 bytes "Zg==" and a line feed, so
    // out holds 7.
    EXPECT_EQ(out.size(), 2 + base64Size(bytes.size()));
    EXPECT_EQ(out.substr(0, 2), "<>");
    return out.substr(2);
}

// Non-empty output always ends in a line feed, while empty input gives no line at all.
TEST(Base64, EncodesAndDecodesTheRfcExamples) {
    const std::pair<std::string, std::string> rows[] = {
        {"", ""},
        {"f", "Zg==\n"},
        {"fo", "Zm8=\n"},
        {"foo", "Zm9v\n"},
        {"foob", "Zm9vYg==\n"},
        {"fooba", "Zm9vYmE=\n"},
        {"foobar", "Zm9vYmFy\n"},
    };
    for (const auto& [bytes, text] : rows) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
    // Line ends and spaces are skipped even between groups of four.
    EXPECT_EQ(base64Decode("Zm9v\r\n YmFy"), "foobar");
    // In turn: an incomplete group, padding before a letter, data after padding, a character
    // outside the alphabet, and padding alone.
    for (const char* bad : {"Zm9", "Zm=v", "Zg==Zg==", "Z!9v", "===="})
        EXPECT_FALSE(base64Decode(bad)) << bad;
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    // Covers zero bytes and those above 127, which are negative where char is signed.
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
    // Lines of 76 characters: 57 bytes fill one, a 58th opens the next.
    for (const size_t n : {size_t{56}, size_t{57}, size_t{58}, size_t{114}, size_t{115}}) {
        const std::string text = base64Encode(std::string(n, 'x'));
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, 76u) << n;
        // Four characters for each started group of three bytes, plus a line feed for each started
        // line of 76. For 57 bytes that is 76 + 1 = 77; for 58 it is 80 + 2 = 82.
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4 + ((n + 2) / 3 * 4 + 75) / 76) << n;
        EXPECT_EQ(base64Decode(text), std::string(n, 'x')) << n;
    }
}

} // namespace
} // namespace kestro
